// soundgen renders the game's scores (assets/sounds/*.score) with a General MIDI sound
// font into the sounds the game plays: effects as 16-bit WAV, music as Ogg Vorbis.
//
// Every effect comes out at one loudness (EBU R128, the loudest 400 ms of the clip), and
// every music loop at another, lower one; no file peaks above -1 dBFS. A loop is rendered
// past its end and what rings on is folded back onto its start, so it repeats without a
// seam. The measured figures go to the report file.
//
// Usage: soundgen --soundfont FILE --out DIR --report FILE SCORE...
#include <ebur128.h>
#include <fluidsynth.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/Score.h"

namespace fs = std::filesystem;
using soundgen::Piece;

namespace {

constexpr int kRate = 44100;
// Effects are matched to this loudness unless one of them would then peak too high, when
// all of them come down together.
constexpr double kEffectTarget = -16.0;  // LUFS, loudest 400 ms
constexpr double kMusicTarget = -23.0;   // LUFS, integrated
constexpr double kCeiling = -1.0;        // dBFS, sample peak
constexpr double kMatch = 0.5;           // LU: how far an effect may end from the others

struct Audio {
    std::vector<float> samples;  // interleaved stereo
    size_t frames() const { return samples.size() / 2; }
};

struct Loudness {
    double lufs = -HUGE_VAL;
    double peakDb = -HUGE_VAL;
};

void Quiet(int, const char*, void*) {}

class Synth {
public:
    explicit Synth(const std::string& soundFont) {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, Quiet, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        fluid_settings_setint(settings_, "synth.chorus.active", 1);
        fluid_settings_setint(settings_, "synth.reverb.active", 1);
        fluid_settings_setnum(settings_, "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(settings_, "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings_, "synth.reverb.width", 0.9);
        fluid_settings_setnum(settings_, "synth.reverb.level", 0.7);
        synth_ = new_fluid_synth(settings_);
        if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED)
            throw std::runtime_error("cannot load the sound font " + soundFont);
    }
    ~Synth() {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    Audio Render(const Piece& piece) {
        fluid_synth_system_reset(synth_);
        for (const auto& v : piece.voices) {
            if (v.drums) fluid_synth_set_channel_type(synth_, v.channel, CHANNEL_TYPE_DRUM);
            fluid_synth_program_change(synth_, v.channel, v.drums ? 0 : v.program);
            fluid_synth_cc(synth_, v.channel, 7, v.volume);
            fluid_synth_cc(synth_, v.channel, 10, v.pan);
            fluid_synth_cc(synth_, v.channel, 91, v.reverb);
            fluid_synth_cc(synth_, v.channel, 93, v.chorus);
        }
        struct Event {
            size_t frame;
            bool on;
            int channel, key, velocity;
        };
        std::vector<Event> events;
        for (const auto& n : piece.notes) {
            auto at = [](double s) { return static_cast<size_t>(std::llround(s * kRate)); };
            events.push_back({at(n.start), true, n.channel, n.key, n.velocity});
            events.push_back({at(n.start + n.length), false, n.channel, n.key, 0});
        }
        // Offs before ons at the same frame, so a repeated note sounds again.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
        });
        Audio out;
        size_t frame = 0;
        for (const auto& e : events) {
            Write(out, e.frame - std::min(e.frame, frame));
            frame = std::max(frame, e.frame);
            if (e.on) fluid_synth_noteon(synth_, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth_, e.channel, e.key);
        }
        // Let every note and the room ring out: up to 6 s, until 60 ms stay below -80 dBFS.
        size_t quietFrames = 0;
        for (size_t block = 0; block < 6 * kRate / 441 && quietFrames < kRate * 60 / 1000; ++block) {
            size_t before = out.samples.size();
            Write(out, 441);
            float peak = 0;
            for (size_t i = before; i < out.samples.size(); ++i) peak = std::max(peak, std::fabs(out.samples[i]));
            quietFrames = peak < 1e-4f ? quietFrames + 441 : 0;
        }
        return out;
    }

private:
    void Write(Audio& out, size_t frames) {
        while (frames > 0) {
            int n = static_cast<int>(std::min<size_t>(frames, 4096));
            size_t at = out.samples.size();
            out.samples.resize(at + 2 * static_cast<size_t>(n));
            fluid_synth_write_float(synth_, n, out.samples.data() + at, 0, 2, out.samples.data() + at, 1, 2);
            frames -= static_cast<size_t>(n);
        }
    }

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

// The piece's own length, with the ringing past its end added onto its start.
void FoldLoop(Audio& a, double seconds) {
    size_t length = static_cast<size_t>(std::llround(seconds * kRate));
    if (a.frames() <= length) {
        a.samples.resize(2 * length, 0.0f);
        return;
    }
    for (size_t i = 2 * length; i < a.samples.size(); ++i) a.samples[i % (2 * length)] += a.samples[i];
    a.samples.resize(2 * length);
}

// Cuts the silence after the last sound, and the ringing past 1.45 s: an effect is short,
// so taps in a row never blur. The end fades (15 ms, or 250 ms where the cap cuts a ringing
// note), so nothing clicks.
void TrimEffect(Audio& a) {
    constexpr size_t kLongest = kRate * 145 / 100;
    size_t last = 0;
    for (size_t i = 0; i < a.samples.size(); ++i)
        if (std::fabs(a.samples[i]) > 1e-3f) last = i / 2 + 1;
    size_t frames = std::clamp<size_t>(last, kRate / 50, kLongest);
    a.samples.resize(2 * frames);
    size_t fade = std::min<size_t>(frames, last > kLongest ? kRate / 4 : kRate * 15 / 1000);
    for (size_t f = 0; f < fade; ++f) {
        float g = static_cast<float>(f) / static_cast<float>(fade);
        size_t at = frames - 1 - f;
        a.samples[2 * at] *= g * g;
        a.samples[2 * at + 1] *= g * g;
    }
}

Loudness Measure(const Audio& a, bool music) {
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_M | EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    Loudness result;
    const size_t block = kRate / 100;
    double loudest = -HUGE_VAL;
    auto feed = [&](const float* data, size_t frames) {
        ebur128_add_frames_float(st, data, frames);
        double m = -HUGE_VAL;
        if (ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS && m > loudest) loudest = m;
    };
    for (size_t f = 0; f < a.frames(); f += block) feed(a.samples.data() + 2 * f, std::min(block, a.frames() - f));
    // Slide the window past the end, so the last sound is measured whole.
    std::vector<float> silence(2 * block, 0.0f);
    for (int i = 0; i < 40; ++i) feed(silence.data(), block);
    if (music) ebur128_loudness_global(st, &result.lufs);
    else result.lufs = loudest;
    double peak = 0, channelPeak = 0;
    for (unsigned c = 0; c < 2; ++c)
        if (ebur128_sample_peak(st, c, &channelPeak) == EBUR128_SUCCESS) peak = std::max(peak, channelPeak);
    result.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -HUGE_VAL;
    ebur128_destroy(&st);
    return result;
}

void Gain(Audio& a, double db) {
    float g = static_cast<float>(std::pow(10.0, db / 20.0));
    for (float& s : a.samples) s *= g;
}

// Rounded to the 16 bits of the file, so the measurement afterwards is of what ships.
void Quantize(Audio& a) {
    for (float& s : a.samples) s = std::round(std::clamp(s, -1.0f, 1.0f) * 32767.0f) / 32767.0f;
}

void WriteFile(const Audio& a, const fs::path& path, bool music) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = music ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    fs::path part = path;
    part += ".part";
    SNDFILE* f = sf_open(part.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    if (music) {
        double quality = 0.45;
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // In small blocks: the Vorbis encoder fails on one block of a whole minute.
    bool ok = true;
    for (size_t at = 0; ok && at < a.frames(); at += 4096) {
        sf_count_t n = static_cast<sf_count_t>(std::min<size_t>(4096, a.frames() - at));
        ok = sf_writef_float(f, a.samples.data() + 2 * at, n) == n;
    }
    sf_close(f);
    if (!ok) throw std::runtime_error("cannot write " + path.string());
    fs::rename(part, path);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::string soundFont, report;
    fs::path out;
    std::vector<fs::path> scores;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "soundgen: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--soundfont") soundFont = value();
        else if (a == "--out") out = value();
        else if (a == "--report") report = value();
        else scores.emplace_back(a);
    }
    if (soundFont.empty() || out.empty() || report.empty() || scores.empty()) {
        std::cerr << "usage: soundgen --soundfont FILE --out DIR --report FILE SCORE...\n";
        return 2;
    }
    try {
        std::vector<Piece> pieces;
        for (const auto& s : scores) {
            auto more = soundgen::ParseScore(ReadText(s), s.filename().string());
            pieces.insert(pieces.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
        Synth synth(soundFont);
        std::vector<Audio> audio;
        std::vector<Loudness> raw;
        for (const auto& p : pieces) {
            Audio a = synth.Render(p);
            if (p.loop) FoldLoop(a, p.length);
            else if (!p.music) TrimEffect(a);
            raw.push_back(Measure(a, p.music));
            if (!std::isfinite(raw.back().lufs)) throw std::runtime_error("'" + p.name + "' came out silent");
            audio.push_back(std::move(a));
        }
        // One loudness for every effect: the target, or lower where a clip would peak over the ceiling.
        double effectTarget = kEffectTarget;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (!pieces[i].music) effectTarget = std::min(effectTarget, raw[i].lufs + kCeiling - raw[i].peakDb);
        fs::create_directories(out);
        std::ostringstream table;
        table << "sound            kind    seconds  loudness(LUFS)  peak(dBFS)\n";
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            Audio& a = audio[i];
            double gain = p.music ? std::min(kMusicTarget - raw[i].lufs, kCeiling - raw[i].peakDb)
                                  : effectTarget - raw[i].lufs;
            Gain(a, gain);
            Quantize(a);
            Loudness done = Measure(a, p.music);
            if (!p.music) {
                lo = std::min(lo, done.lufs);
                hi = std::max(hi, done.lufs);
                if (std::fabs(done.lufs - effectTarget) > kMatch)
                    throw std::runtime_error("'" + p.name + "' ends at " + Fixed(done.lufs, 2) + " LUFS, not " +
                                             Fixed(effectTarget, 2));
            }
            WriteFile(a, out / (p.name + (p.music ? ".ogg" : ".wav")), p.music);
            std::string name = p.name;
            name.resize(std::max<size_t>(name.size(), 16), ' ');
            table << name << ' ' << (p.music ? (p.loop ? "loop  " : "music ") : "effect") << "  "
                  << Fixed(static_cast<double>(a.frames()) / kRate, 2) << "    " << Fixed(done.lufs, 1)
                  << (p.music ? " (I)" : " (M)") << "       " << Fixed(done.peakDb, 1) << "\n";
        }
        // Sounds of an older score (or another format of the same name) would shadow these.
        for (const auto& entry : fs::directory_iterator(out)) {
            const fs::path& f = entry.path();
            if (f.extension() != ".wav" && f.extension() != ".ogg") continue;
            bool current = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
                return f.filename() == p.name + (p.music ? ".ogg" : ".wav");
            });
            if (!current) fs::remove(f);
        }
        table << "effects span " << Fixed(hi - lo, 2) << " LU around " << Fixed(effectTarget, 1) << " LUFS\n";
        std::ofstream(report) << table.str();
        std::cout << "soundgen: " << pieces.size() << " sounds; effects within " << Fixed(hi - lo, 2)
                  << " LU of each other\n";
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
