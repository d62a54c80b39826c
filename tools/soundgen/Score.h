#pragma once
// The game's music and sound effects are written as text scores (assets/sounds/*.score)
// and rendered at build time with a General MIDI sound font. This is the score reader:
// it turns a score into timed note events, and refuses a score whose bars do not add up.
//
// A score, one statement per line ('#' starts a comment):
//   piece NAME music|effect     starts a piece; every piece ends with `end`
//   tempo BPM                   quarter notes a minute
//   beats N                     beats in a bar (default 4)
//   loop                        the piece loops: what rings past its end wraps onto its start
//   voice ID PROGRAM [vol N] [pan N] [reverb N] [chorus N] [drums]
//                               a MIDI channel with its General MIDI program (0-based);
//                               `drums` puts it on the percussion channel
//   chords SECTION CHORD...     one chord a bar: C, Dm, Bb, F7, Cmaj7, Am7, Gsus4, Dsus2, C/E
//   pattern VOICE SECTION OCTAVE VELOCITY STEP TOKEN...
//                               repeated over every bar of the section; STEP is the length of
//                               a token in beats (1/2 for eighths); tokens are chord tones:
//                               1 3 5 7 8 10 12 15 (root, third, fifth, seventh, octave, ...),
//                               b (the chord's bass: its root, or the note after '/'),
//                               c (the whole chord), - (hold the last), . (rest);
//                               a token's notes sound from OCTAVE up; on a drum voice the
//                               tokens are percussion key numbers
//   melody VOICE SECTION VELOCITY : NOTE[:BEATS] ... | ...
//                               notes like C5, F#4, Bb3 (or a percussion key number on a
//                               drum voice), r for a rest, `|` checks a bar line; BEATS is a
//                               number or a fraction (1/2); one melody line may continue on
//                               the next `melody` line of the same voice and section
//   form SECTION...             the order of the sections
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

struct Voice {
    std::string id;
    int channel = 0;
    int program = 0;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    bool drums = false;
};

struct NoteEvent {
    double start = 0;     // seconds
    double length = 0;    // seconds
    int channel = 0;
    int key = 60;
    int velocity = 80;
};

struct Piece {
    std::string name;
    bool music = false;
    bool loop = false;
    double tempo = 120;
    int beats = 4;
    std::vector<Voice> voices;
    std::vector<NoteEvent> notes;  // sorted by start
    double length = 0;             // seconds: the bars of the form
};

// Reads every piece of a score; throws std::runtime_error naming the line on any mistake.
std::vector<Piece> ParseScore(std::string_view text, std::string_view fileName);

// "C5" -> 72, "F#4" -> 66, "Bb3" -> 58 (C4 is middle C, 60); -1 when not a note.
int NoteNumber(std::string_view name);

}  // namespace soundgen
