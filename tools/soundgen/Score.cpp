/*
 * Turns the text of a score into pieces made of timed notes. ParseScore splits the text into lines
 * and hands each statement between `piece` and `end` to a Builder, which files chords, patterns
 * and melodies by section name. Nothing becomes a note until `end`: Finish then walks the form,
 * measures each section in beats, expands it at its place and sorts the result. A tempo therefore
 * holds for the whole piece wherever it stands, while a voice must be declared before a pattern or
 * melody names it. A mistake found on the way ends the reading with an exception that carries the
 * file name and a line.
 */
#include "tools/soundgen/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Being noreturn, it lets functions such as Beats and VoiceId end on a call to it without
// returning a value.
[[noreturn]] void Fail(std::string_view file, int line, const std::string& what) {
    throw std::runtime_error(std::string(file) + ":" + std::to_string(line) + ": " + what);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The semitone of a note letter above C: A 9, B 11, C 0 ... G 7.
int LetterSemitone(char letter) {
    // The index is the distance from 'A', so the letter must be A to G. PitchClass checks that
    // before it calls, and NoteNumber relies on PitchClass having done so.
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return kLetters[letter - 'A'];
}

// Reads a letter and an optional sharp or flat from the front of `name` and sets `used` to the
// characters taken, so the caller can go on with the rest. Without a note letter it returns -1 and
// leaves `used` alone.
int PitchClass(std::string_view name, size_t& used) {
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = LetterSemitone(name[0]);
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 keeps Cb from going negative: 0 - 1 + 12 = 11, which is B. B# gives 12 + 12 = 24
    // and wraps to 0, which is C.
    return (pc + 12) % 12;
}

// A beat count: "2", "1.5" or "1/2".
double Beats(std::string_view text, std::string_view file, int line) {
    std::string s(text);
    try {
        size_t slash = s.find('/');
        size_t used = 0;
        double value = 0;
        if (slash == std::string::npos) {
            value = std::stod(s, &used);
            // stod stops quietly at the first character it cannot use, so without this comparison
            // "2x" would pass as 2.
            if (used != s.size()) throw std::invalid_argument(s);
        } else {
            std::string num = s.substr(0, slash), den = s.substr(slash + 1);
            double n = std::stod(num, &used);
            if (used != num.size()) throw std::invalid_argument(s);
            double d = std::stod(den, &used);
            if (used != den.size() || d == 0) throw std::invalid_argument(s);
            value = n / d;
        }
        // Written as !(value > 0) so that NaN, which stod can return, is refused along with zero
        // and negatives. The bar loop in Expand depends on a step above zero to move forward.
        if (!(value > 0) || value > 64) throw std::invalid_argument(s);
        return value;
    } catch (const std::exception&) {
        // Both stod's own exceptions and the ones thrown above land here, so the score's writer
        // sees one kind of message with the line.
        Fail(file, line, "'" + s + "' is not a length in beats");
    }
}

int Int(std::string_view text, int lo, int hi, std::string_view what, std::string_view file, int line) {
    std::string s(text);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(s, &used);
    } catch (const std::exception&) {
        // Text without a number and a number too large for int both end here; zero then joins them
        // to the range failure below.
        used = 0;
    }
    if (used == 0 || used != s.size() || value < lo || value > hi)
        Fail(file, line, std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + ", not '" + s + "'");
    return value;
}

struct Chord {
    int root = 0;               // pitch class
    int bass = 0;               // pitch class of the lowest note
    std::vector<int> intervals;  // from the root, ascending
};

// Takes the text apart from both ends: root first, then the bass after '/', and what is left
// between them is the quality. "Am7/G" gives root 9, bass 7 and quality "m7"; without a slash the
// bass is the root.
Chord ParseChord(std::string_view text, std::string_view file, int line) {
    size_t used = 0;
    int root = PitchClass(text, used);
    if (root < 0) Fail(file, line, "'" + std::string(text) + "' is not a chord");
    std::string_view rest = text.substr(used);
    Chord chord;
    chord.root = chord.bass = root;
    if (size_t slash = rest.find('/'); slash != std::string_view::npos) {
        size_t bassUsed = 0;
        std::string_view bassName = rest.substr(slash + 1);
        chord.bass = PitchClass(bassName, bassUsed);
        if (chord.bass < 0 || bassUsed != bassName.size())
            Fail(file, line, "'" + std::string(text) + "' has no bass note after '/'");
        rest = rest.substr(0, slash);
    }
    // Each row needs at least three intervals, because ChordTones reads the second and third
    // without checking the size.
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},  {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},   {"add9", {0, 4, 7, 14}},
        {"dim", {0, 3, 6}},       {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},
    };
    auto q = kQualities.find(rest);
    if (q == kQualities.end()) Fail(file, line, "'" + std::string(text) + "' has an unknown chord quality");
    chord.intervals = q->second;
    return chord;
}

// The notes of one pattern token over `chord`, from the C of `octave` up.
std::vector<int> ChordTones(std::string_view token, const Chord& chord, int octave, std::string_view file,
                            int line) {
    // C4 is key 60, hence octave + 1: octave 3 with root A gives 12 * 4 + 9 = 57.
    int base = 12 * (octave + 1) + chord.root;
    const auto& iv = chord.intervals;
    if (token == "c") {
        std::vector<int> all;
        for (int i : iv) all.push_back(base + i);
        return all;
    }
    if (token == "b") return {12 * (octave + 1) + chord.bass};
    // These go by position, not by true interval: over a sus4 chord the token "3" plays the
    // fourth, 5 semitones up.
    int third = iv[1], fifth = iv[2];
    // A plain triad has no fourth note and add9 has 14 there, so "7" falls back to the octave, 12.
    // Over a "6" chord it plays the sixth, 9.
    int seventh = iv.size() > 3 && iv[3] < 12 ? iv[3] : 12;
    // The values are indexes into `offsets` below, so the two must keep the same order. "10" over
    // a minor chord picks 12 + 3 = 15.
    static const std::map<std::string_view, int> kDegree = {{"1", 0}, {"3", 1}, {"5", 2}, {"7", 3}, {"8", 4},
                                                            {"10", 5}, {"12", 6}, {"15", 7}};
    auto d = kDegree.find(token);
    if (d == kDegree.end()) Fail(file, line, "'" + std::string(token) + "' is not a chord tone");
    const int offsets[] = {0, third, fifth, seventh, 12, 12 + third, 12 + fifth, 24};
    return {base + offsets[d->second]};
}

struct Pattern {
    std::string voice, section;
    int octave = 4, velocity = 80;
    double step = 1;
    std::vector<std::string> tokens;
    int line = 0;
};

struct MelodyNote {
    std::vector<int> keys;  // empty: a rest
    double beats = 1;
};

struct Melody {
    int velocity = 80;
    std::vector<MelodyNote> notes;
    double beats = 0;
    // First line of the melody, for the message in SectionBeats; 0 means not set yet, as lines
    // count from 1.
    int line = 0;
};

// Small, repeatable irregularities so the parts breathe like players, not a sequencer.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Gathers one piece: Statement once per line, then Finish once, which moves the piece out. It
// holds the file name only as a view, so the caller's text must outlive it.
class Builder {
public:
    Builder(std::string_view file, std::string name, bool music) : file_(file) {
        piece_.name = std::move(name);
        piece_.music = music;
    }

    // `w` must hold at least one word. `raw` is the same line with its comment already removed;
    // only melody needs it.
    void Statement(const std::vector<std::string>& w, const std::string& raw, int line) {
        const std::string& cmd = w[0];
        if (cmd == "tempo") {
            Need(w, 2, line);
            piece_.tempo = Int(w[1], 20, 1200, "tempo", file_, line);
        } else if (cmd == "beats") {
            Need(w, 2, line);
            // AddMelody checks bar lines against the value at that moment, but section lengths use
            // the last one read, so `beats` belongs before the melodies.
            piece_.beats = Int(w[1], 1, 16, "beats", file_, line);
        } else if (cmd == "loop") {
            piece_.loop = true;
        } else if (cmd == "voice") {
            AddVoice(w, line);
        } else if (cmd == "chords") {
            if (w.size() < 3) Fail(file_, line, "chords needs a section and at least one chord");
            // Another chords line for the same section adds bars to it. A "|" is skipped here
            // without any check.
            auto& bars = chords_[w[1]];
            for (size_t i = 2; i < w.size(); ++i)
                if (w[i] != "|") bars.push_back(ParseChord(w[i], file_, line));
        } else if (cmd == "pattern") {
            if (w.size() < 7) Fail(file_, line, "pattern needs a voice, section, octave, velocity, step and tokens");
            Pattern p;
            p.voice = VoiceId(w[1], line);
            p.section = w[2];
            p.octave = Int(w[3], 0, 8, "octave", file_, line);
            p.velocity = Int(w[4], 1, 127, "velocity", file_, line);
            p.step = Beats(w[5], file_, line);
            // Tokens stay text until Expand, since a drum voice reads them as key numbers and
            // other voices as chord tones.
            p.tokens.assign(w.begin() + 6, w.end());
            p.line = line;
            patterns_.push_back(std::move(p));
        } else if (cmd == "melody") {
            AddMelody(w, raw, line);
        } else if (cmd == "form") {
            if (w.size() < 2) Fail(file_, line, "form needs at least one section");
            form_.assign(w.begin() + 1, w.end());
        } else {
            Fail(file_, line, "unknown statement '" + cmd + "'");
        }
    }

    Piece Finish(int line) {
        if (form_.empty()) Fail(file_, line, "piece '" + piece_.name + "' has no form");
        // Everything is kept in beats until here. At tempo 120 a beat lasts 0.5 s, so a section of
        // four chords in 4 beats moves the next one 16 beats, or 8 s, later.
        const double secondsPerBeat = 60.0 / piece_.tempo;
        double at = 0;  // beats
        for (const auto& section : form_) {
            double length = SectionBeats(section, line);
            Expand(section, at, secondsPerBeat);
            at += length;
        }
        piece_.length = at * secondsPerBeat;
        // Notes were added part by part and slightly shifted in time, so they need sorting. It
        // must wait until all sections are expanded, because '-' relies on the newest notes being
        // last.
        std::stable_sort(piece_.notes.begin(), piece_.notes.end(),
                         [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
        if (piece_.notes.empty()) Fail(file_, line, "piece '" + piece_.name + "' plays no note");
        return std::move(piece_);
    }

private:
    void Need(const std::vector<std::string>& w, size_t n, int line) {
        if (w.size() != n) Fail(file_, line, "'" + w[0] + "' takes " + std::to_string(n - 1) + " value(s)");
    }

    void AddVoice(const std::vector<std::string>& w, int line) {
        if (w.size() < 3) Fail(file_, line, "voice needs an id and a program");
        Voice v;
        v.id = w[1];
        v.program = Int(w[2], 0, 127, "program", file_, line);
        for (size_t i = 3; i < w.size(); ++i) {
            if (w[i] == "drums") {
                v.drums = true;
                continue;
            }
            if (i + 1 >= w.size()) Fail(file_, line, "'" + w[i] + "' needs a value");
            int value = Int(w[i + 1], 0, 127, w[i], file_, line);
            if (w[i] == "vol") v.volume = value;
            else if (w[i] == "pan") v.pan = value;
            else if (w[i] == "reverb") v.reverb = value;
            else if (w[i] == "chorus") v.chorus = value;
            else Fail(file_, line, "unknown voice setting '" + w[i] + "'");
            ++i;
        }
        for (const auto& other : piece_.voices)
            if (other.id == v.id) Fail(file_, line, "voice '" + v.id + "' is defined twice");
        // Drum voices all share channel 9, so only the others count towards the limit of 15.
        int melodic = 0;
        for (const auto& other : piece_.voices) melodic += other.drums ? 0 : 1;
        if (v.drums) {
            v.channel = 9;
        } else {
            if (melodic >= 15) Fail(file_, line, "too many voices");
            // The tenth melodic voice finds melodic = 9 and gets channel 10; the fifteenth gets
            // 15, the last MIDI channel.
            v.channel = melodic < 9 ? melodic : melodic + 1;  // channel 10 is percussion
        }
        piece_.voices.push_back(v);
    }

    // Checks the id while its line is at hand, so that VoiceOf can later count on finding it.
    std::string VoiceId(const std::string& id, int line) {
        for (const auto& v : piece_.voices)
            if (v.id == id) return id;
        Fail(file_, line, "no voice '" + id + "'");
    }

    const Voice& VoiceOf(const std::string& id) {
        for (const auto& v : piece_.voices)
            if (v.id == id) return v;
        throw std::logic_error("voice checked on reading");
    }

    void AddMelody(const std::vector<std::string>& w, const std::string& raw, int line) {
        size_t colon = raw.find(':');
        if (w.size() < 5 || colon == std::string::npos)
            Fail(file_, line, "melody needs a voice, section, velocity, ':' and notes");
        // Creates the melody or continues the one already there, so notes and the beat count carry
        // on from the earlier line.
        Melody& m = melodies_[{VoiceId(w[1], line), w[2]}];
        m.velocity = Int(w[3], 1, 127, "velocity", file_, line);
        if (!m.line) m.line = line;
        bool drums = VoiceOf(w[1]).drums;
        for (const auto& token : Words(raw.substr(colon + 1))) {
            if (token == "|") {
                // Counts from the start of the melody, not of this line. With 4 beats to a bar,
                // 3.5 beats give 0.875 and fail; the tolerance absorbs the rounding of lengths
                // such as 1/3.
                double bars = m.beats / piece_.beats;
                if (std::fabs(bars - std::round(bars)) > 1e-6)
                    Fail(file_, line, "bar line after " + std::to_string(m.beats) + " beats, not a whole bar");
                continue;
            }
            MelodyNote note;
            std::string keys = token, length = "1";
            // "C4+E4:2" becomes two keys sounding together for 2 beats; without a colon the length
            // is 1.
            if (size_t c = token.find(':'); c != std::string::npos) {
                keys = token.substr(0, c);
                length = token.substr(c + 1);
            }
            note.beats = Beats(length, file_, line);
            if (keys != "r") {
                std::istringstream parts(keys);
                for (std::string k; std::getline(parts, k, '+');) {
                    int key = drums ? Int(k, 27, 87, "percussion key", file_, line) : NoteNumber(k);
                    if (key < 0) Fail(file_, line, "'" + k + "' is not a note");
                    note.keys.push_back(key);
                }
            }
            m.beats += note.beats;
            m.notes.push_back(std::move(note));
        }
    }

    // Chords fix the length, and each melody of the section must then match it. Without chords the
    // longest melody decides, and shorter ones leave silence at their end. A negative value means
    // nothing has set the length yet.
    double SectionBeats(const std::string& section, int line) {
        auto c = chords_.find(section);
        double beats = -1;
        if (c != chords_.end()) beats = static_cast<double>(c->second.size()) * piece_.beats;
        for (const auto& [key, m] : melodies_) {
            if (key.second != section) continue;
            if (beats < 0) {
                beats = m.beats;
            } else if (c != chords_.end() && std::fabs(m.beats - beats) > 1e-6) {
                Fail(file_, m.line, "the " + key.first + " melody of section '" + section + "' lasts " +
                                        std::to_string(m.beats) + " beats, its chords " + std::to_string(beats));
            } else {
                beats = std::max(beats, m.beats);
            }
        }
        if (beats < 0) Fail(file_, line, "section '" + section + "' has neither chords nor a melody");
        return beats;
    }

    void Add(const Voice& v, int key, double startBeat, double beats, int velocity, double secondsPerBeat) {
        // High chord tones can leave the MIDI range: octave 8, root B and token "15" give 108 + 11
        // + 24 = 143. Such a note is dropped and the rest still play.
        if (key < 0 || key > 127) return;
        // The seed uses the count of notes so far, the key and the channel, so the same score
        // always renders alike, but adding a note changes the variation of those added after it.
        const uint32_t h = Hash(static_cast<uint32_t>(piece_.notes.size() * 2654435761u) ^
                                static_cast<uint32_t>(key * 40503 + v.channel));
        // h % 9 - 4 runs from -4 to 4, so velocity 80 becomes 76 to 84. The shift in time below
        // takes other bits of the hash, up to 8 ms either way.
        int vel = std::clamp(velocity + static_cast<int>(h % 9) - 4, 1, 127);
        // A few milliseconds late or early, never before the piece starts.
        double nudge = piece_.music ? (static_cast<double>((h >> 8) % 9) - 4.0) * 0.002 : 0.0;
        double start = std::max(0.0, startBeat * secondsPerBeat + nudge);
        // Drum hits have a fixed length. Other notes stop 15 ms early to leave a gap before the
        // next: half a beat at tempo 120 is 0.25 s and sounds for 0.235 s, and none is shorter
        // than 0.03 s.
        double length = v.drums ? 0.12 : std::max(0.03, beats * secondsPerBeat - 0.015);
        piece_.notes.push_back({start, length, v.channel, key, vel});
    }

    // Adds the section's patterns, then its melodies, with `at` as its first beat. It runs again
    // each time the form names the section.
    void Expand(const std::string& section, double at, double secondsPerBeat) {
        auto c = chords_.find(section);
        for (const auto& p : patterns_) {
            if (p.section != section && p.section != "*") continue;
            if (c == chords_.end()) Fail(file_, p.line, "pattern on section '" + section + "', which has no chords");
            const Voice& v = VoiceOf(p.voice);
            for (size_t bar = 0; bar < c->second.size(); ++bar) {
                const Chord& chord = c->second[bar];
                size_t held = std::string::npos;  // notes of the last token, extended by '-'
                size_t i = 0;
                // Tokens restart at each bar and repeat until it is full. The small margin stops a
                // sum of steps such as 1/3, landing just under the bar's end, from playing one
                // token too many.
                for (double pos = 0; pos < piece_.beats - 1e-9; pos += p.step, ++i) {
                    const std::string& t = p.tokens[i % p.tokens.size()];
                    double startBeat = at + static_cast<double>(bar) * piece_.beats + pos;
                    if (t == ".") {
                        held = std::string::npos;
                    } else if (t == "-") {
                        // The held notes are the last ones in the list, so extending from `held`
                        // to the end touches only them. After a rest, or at the start of a bar,
                        // there is nothing to extend.
                        if (held != std::string::npos)
                            for (size_t n = held; n < piece_.notes.size(); ++n)
                                piece_.notes[n].length += p.step * secondsPerBeat;
                    } else {
                        held = piece_.notes.size();
                        if (v.drums)
                            Add(v, Int(t, 27, 87, "percussion key", file_, p.line), startBeat, p.step, p.velocity,
                                secondsPerBeat);
                        else
                            for (int key : ChordTones(t, chord, p.octave, file_, p.line))
                                Add(v, key, startBeat, p.step, p.velocity, secondsPerBeat);
                    }
                }
            }
        }
        for (const auto& [key, m] : melodies_) {
            if (key.second != section) continue;
            const Voice& v = VoiceOf(key.first);
            double pos = at;
            for (const auto& note : m.notes) {
                for (int k : note.keys) Add(v, k, pos, note.beats, m.velocity, secondsPerBeat);
                pos += note.beats;
            }
        }
    }

    std::string_view file_;
    Piece piece_;
    std::map<std::string, std::vector<Chord>> chords_;
    std::vector<Pattern> patterns_;
    std::map<std::pair<std::string, std::string>, Melody> melodies_;
    std::vector<std::string> form_;
};

}  // namespace

int NoteNumber(std::string_view name) {
    size_t used = 0;
    int pc = PitchClass(name, used);
    // A bare name such as "C" or "F#" has no octave and is refused.
    if (pc < 0 || used >= name.size()) return -1;
    std::string_view octave = name.substr(used);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') return -1;
    // The flat or sharp may cross into the next octave (Cb4 is B3, B#3 is C4).
    int shift = used == 2 ? (name[1] == '#' ? 1 : -1) : 0;
    // Starts from the letter rather than `pc`, which has already wrapped: Cb4 is 60 + 0 - 1 = 59,
    // where `pc` = 11 would give 71.
    return 12 * (octave[0] - '0' + 1) + LetterSemitone(name[0]) + shift;
}

std::vector<Piece> ParseScore(std::string_view text, std::string_view fileName) {
    std::vector<Piece> pieces;
    // Set only between `piece` and `end`, so it also tells whether a statement stands inside a
    // piece.
    std::unique_ptr<Builder> open;
    std::istringstream in{std::string(text)};
    int line = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++line;
        if (size_t hash = raw.find('#'); hash != std::string::npos) {
            // '#' after a note letter is a sharp, not a comment.
            size_t at = hash;
            // Goes from one '#' to the next until one does not follow a letter A to G. In "F#4 #
            // high" the first is passed over and the line is cut at the second.
            while (at != std::string::npos && at > 0 && raw[at - 1] >= 'A' && raw[at - 1] <= 'G')
                at = raw.find('#', at + 1);
            if (at != std::string::npos) raw.erase(at);
        }
        auto w = Words(raw);
        if (w.empty()) continue;
        if (w[0] == "piece") {
            if (open) Fail(fileName, line, "a piece starts before the last one ended");
            if (w.size() != 3 || (w[2] != "music" && w[2] != "effect"))
                Fail(fileName, line, "piece needs a name and 'music' or 'effect'");
            for (const auto& p : pieces)
                if (p.name == w[1]) Fail(fileName, line, "piece '" + w[1] + "' is defined twice");
            open = std::make_unique<Builder>(fileName, w[1], w[2] == "music");
        } else if (w[0] == "end") {
            if (!open) Fail(fileName, line, "'end' outside a piece");
            pieces.push_back(open->Finish(line));
            open.reset();
        } else {
            if (!open) Fail(fileName, line, "'" + w[0] + "' outside a piece");
            open->Statement(w, raw, line);
        }
    }
    // Reaching the end of the text with a piece still open is an error, so a score cut short is
    // not taken as complete.
    if (open) Fail(fileName, line, "the last piece has no 'end'");
    return pieces;
}

}  // namespace soundgen
