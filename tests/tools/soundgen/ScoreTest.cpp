/*
 * Checks the score parser by feeding it small texts and comparing the notes that come out. Note
 * names are tested alone through NoteNumber; the pattern and melody tests wrap a body with One and
 * look up what sounds at a moment with KeysAt. Times are in seconds at tempo 120, so a beat is 0.5
 * s and a bar of four beats 2 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/soundgen/Score.h"

using namespace soundgen;

namespace {

TEST(ScoreNotes, NamesToKeys) {
    struct Case {
        const char* name;
        int key;
    };
    // An accidental may cross the octave without changing its number: Cb4 is 60 - 1 = 59, B#3 is
    // 59 + 1 = 60. Malformed names give -1.
    for (Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#4", 66}, Case{"Bb3", 58}, Case{"Cb4", 59},
                   Case{"B#3", 60}, Case{"C0", 12}, Case{"H4", -1}, Case{"C", -1}, Case{"C#", -1}, Case{"C44", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteNumber(c.name), c.key);
    }
}

Piece One(const std::string& body) {
    auto pieces = ParseScore("piece t music\ntempo 120\n" + body + "\nend\n", "t.score");
    EXPECT_EQ(pieces.size(), 1u);
    return pieces.at(0);
}

// Sorted, so expected chords are written from low to high whatever order the notes were stored in.
std::vector<int> KeysAt(const Piece& p, double start) {
    std::vector<int> keys;
    for (const auto& n : p.notes)
        if (std::abs(n.start - start) < 0.02) keys.push_back(n.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(ScorePatterns, FollowTheChordOfEachBar) {
    // Two bars at 120 beats a minute: 2 s each; the pattern plays the bass, then the chord.
    Piece p = One("voice a 0\nchords A C/E Am7\npattern a A 3 80 2 b c\nform A");
    EXPECT_DOUBLE_EQ(p.length, 4.0);
    EXPECT_EQ(KeysAt(p, 0.0), std::vector<int>{52}) << "C/E: E3 in the bass";
    EXPECT_EQ(KeysAt(p, 1.0), (std::vector<int>{48, 52, 55})) << "the C chord from C3";
    // Bar two starts at 2 s and its chord step comes two beats later.
    EXPECT_EQ(KeysAt(p, 3.0), (std::vector<int>{57, 60, 64, 67})) << "Am7 with its seventh";
}

TEST(ScorePatterns, HoldsExtendAndRestsSilence) {
    Piece p = One("voice a 0\nchords A C\npattern a A 4 80 1 1 - . 5\nform A");
    ASSERT_EQ(p.notes.size(), 2u);
    EXPECT_NEAR(p.notes[0].length, 1.0 - 0.015, 0.02) << "two beats held at 0.5 s a beat";
    // The fifth above C4: 60 + 7.
    EXPECT_EQ(p.notes[1].key, 67);
}

TEST(ScoreMelodies, PlayInOrderAcrossTheForm) {
    Piece p = One("voice f 73\nmelody f A 90 : C5:1/2 D5:1/2 E5:3 | \nmelody f B 90 : G5:4 |\nform A B A");
    ASSERT_EQ(p.notes.size(), 7u);
    // Each section lasts four beats, 1/2 + 1/2 + 3 in A, so three make 6 s.
    EXPECT_DOUBLE_EQ(p.length, 6.0);
    EXPECT_EQ(KeysAt(p, 2.0), std::vector<int>{79}) << "section B after the first bar";
    EXPECT_EQ(KeysAt(p, 4.0), std::vector<int>{72}) << "A again";
}

TEST(ScoreErrors, NameTheLineAndTheMistake) {
    struct Case {
        const char* body;
        const char* says;
    };
    for (Case c : {
             Case{"voice f 73\nmelody f A 90 : C5 D5 E5 |\nform A", "t.score:4: bar line after 3"},
             Case{"voice f 73\nchords A C F\nmelody f A 90 : C5:4\nform A", "lasts 4"},
             Case{"voice f 73\nmelody f A 90 : X5\nform A", "'X5' is not a note"},
             Case{"voice f 73\nchords A Cq\nform A", "unknown chord quality"},
             Case{"voice f 200\nform A", "program must be"},
             Case{"voice f 73\nmelody g A 90 : C5\nform A", "no voice 'g'"},
             Case{"voice f 73\nmelody f A 90 : C5\n", "has no form"},
             Case{"voice f 73\nchords A C\nform A", "plays no note"},
         }) {
        SCOPED_TRACE(c.body);
        try {
            ParseScore(std::string("piece t music\ntempo 120\n") + c.body + "\nend\n", "t.score");
            // Reached only if nothing was thrown; the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Kept out of the table because the loop appends "end" to each body.
    EXPECT_THROW(ParseScore("piece t music\ntempo 120\n", "t.score"), std::runtime_error) << "no end";
}

}  // namespace
