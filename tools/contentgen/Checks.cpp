/*
 * Turns pictures into small fingerprints and compares them, and compares answers and clues word by
 * word. Pixels go from a surface through Window into HashPicture, which takes the outline from the
 * raw RGBA bytes and the shape and layout from a shrunken copy; the distance and likeness
 * functions then read only those fingerprints. The text checks rest on UpperWords and SameWord, so
 * a change to the plural rules reaches all of them. Apart from the pairs in AllowedPairs, nothing
 * but constant tables outlives a call, so pictures can be hashed on several threads at once.
 */
#include "tools/contentgen/Checks.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tools/contentgen/Text.h"

namespace contentgen {
namespace {

constexpr int kSmall = 32;  // the shrunk picture's side
constexpr int kLow = 8;     // the frequencies kept, per axis

// One channel of the picture laid on white, shrunk to kSmall x kSmall by averaging.
std::array<double, kSmall * kSmall> Shrink(const unsigned char* rgba, int side, int channel) {
    std::array<double, kSmall * kSmall> sum{};
    std::array<int, kSmall * kSmall> count{};
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            const unsigned char* p = rgba + (static_cast<size_t>(y) * side + x) * 4;
            double alpha = p[3] / 255.0;
            // A fully transparent pixel counts as 255, whatever colour its hidden bytes hold.
            double v = p[channel] * alpha + 255.0 * (1 - alpha);
            // The integer division must come before the second multiplication, so that y is cut to
            // a whole row first. At side 64 the pixel x 20, y 10 lands in 5 * 32 + 10 = 170.
            size_t at = static_cast<size_t>(y * kSmall / side * kSmall + x * kSmall / side);
            sum[at] += v;
            count[at]++;
        }
    // With a side below 32 some cells receive no pixel; they stay 0 and must not be divided.
    for (size_t i = 0; i < sum.size(); i++)
        if (count[i]) sum[i] /= count[i];
    return sum;
}

// Sets a bit for each frequency above the median of them all. Only their ranking counts, so,
// rounding aside, adding a constant to the picture or scaling it by a positive factor changes no
// bit.
uint64_t ChannelBits(const std::array<double, kSmall * kSmall>& px) {
    static const auto kCos = [] {
        std::array<double, kLow * kSmall> c{};
        for (int u = 0; u < kLow; u++)
            for (int x = 0; x < kSmall; x++)
                c[static_cast<size_t>(u * kSmall + x)] = std::cos((2 * x + 1) * u * M_PI / (2 * kSmall));
        return c;
    }();
    // The low frequencies of a 2-D cosine transform, rows first.
    std::array<double, kLow * kSmall> rows{};
    // First pass: rows[u * 32 + y] is frequency u of picture row y. The second pass sums these
    // down y, which spares going over all 1024 cells again for each coefficient.
    for (int y = 0; y < kSmall; y++)
        for (int u = 0; u < kLow; u++) {
            double s = 0;
            for (int x = 0; x < kSmall; x++)
                s += px[static_cast<size_t>(y * kSmall + x)] * kCos[static_cast<size_t>(u * kSmall + x)];
            rows[static_cast<size_t>(u * kSmall + y)] = s;
        }
    std::vector<double> coef;
    for (int v = 0; v < kLow; v++)
        for (int u = 0; u < kLow; u++) {
            if (u == 0 && v == 0) continue;  // the mean says nothing about the shape
            double s = 0;
            for (int y = 0; y < kSmall; y++)
                s += rows[static_cast<size_t>(u * kSmall + y)] * kCos[static_cast<size_t>(v * kSmall + y)];
            coef.push_back(s);
        }
    // nth_element reorders its input, and a coefficient's place in coef is its bit number, so the
    // median is sought in a copy.
    std::vector<double> sorted = coef;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    // Of 63 values this is the 32nd smallest. The strict comparison below therefore sets at most
    // 31 bits, and bit 63 stays clear.
    double median = sorted[sorted.size() / 2];
    uint64_t bits = 0;
    for (size_t i = 0; i < coef.size(); i++)
        if (coef[i] > median) bits |= uint64_t{1} << i;
    return bits;
}

std::vector<std::string> UpperWords(std::string_view answer) {
    std::vector<std::string> words;
    for (std::string& w : Words(answer)) {
        // Only ASCII a to z change. The bytes of a multibyte UTF-8 letter lie outside that range
        // and pass through whole.
        for (char& c : w) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        words.push_back(std::move(w));
    }
    return words;
}

// Whether `l` is a plural of `s`.
bool PluralOf(const std::string& s, const std::string& l, Plurals plurals) {
    if (l == s + "S" || l == s + "ES") return true;
    // back() needs a letter to read, and a one-letter word would leave an empty stem: Y would take
    // IES as its plural.
    if (s.size() < 2) return false;
    std::string stem = s.substr(0, s.size() - 1);
    switch (plurals) {
        case Plurals::English:
            return s.back() == 'Y' && l == stem + "IES";
        case Plurals::Spanish:
            return s.back() == 'Z' && l == stem + "CES";  // LAPIZ, LAPICES
        case Plurals::Portuguese:
            // The ending is matched without its tilde, so LEAO gives LEOES and PAO gives PAES.
            // MAO, MAOS was already caught by the plain S above.
            if (s.ends_with("AO")) return l == s.substr(0, s.size() - 2) + "OES" || l == s.substr(0, s.size() - 2) + "AES";
            if (s.back() == 'L') return l == stem + "IS" || l == stem + "S";  // ANIMAIS, FUNIS
            if (s.back() == 'M') return l == stem + "NS";                     // JOVENS
            return false;
    }
    return false;
}

// The same word, or one the plural of the other.
bool SameWord(const std::string& a, const std::string& b, Plurals plurals) {
    return a == b || PluralOf(a, b, plurals) || PluralOf(b, a, plurals);
}


PictureOutline Outline(const unsigned char* rgba, int side) {
    PictureOutline o;
    // An inverted box: any pixel that shows pulls the corners in, and x1 still at -1 afterwards
    // means that none did, which leaves the outline all zero.
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            if (rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] > 64) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return o;
    // The tight box, widened to a square about its centre.
    int w = x1 - x0 + 1, h = y1 - y0 + 1, box = std::max(w, h);
    // The square may reach past the picture. A drawing 60 wide and 100 high at the left edge of a
    // 100-pixel picture gives box 100 and ox -20.
    int ox = x0 - (box - w) / 2, oy = y0 - (box - h) / 2;
    constexpr size_t kCells = kOutline * kOutline;
    std::array<double, kCells> cover{}, count{};
    std::array<double, kCells * 3> colour{};
    double drawn = 0;
    for (int y = 0; y < box; y++)
        for (int x = 0; x < box; x++) {
            size_t cell = static_cast<size_t>(y * kOutline / box * kOutline + x * kOutline / box);
            // Counted before the bounds test, so the parts of the square outside the picture lower
            // a cell's cover just as empty pixels do.
            count[cell]++;
            int sx = ox + x, sy = oy + y;
            if (sx < 0 || sy < 0 || sx >= side || sy >= side) continue;
            const unsigned char* p = rgba + (static_cast<size_t>(sy) * side + sx) * 4;
            double alpha = p[3] / 255.0;
            cover[cell] += alpha;
            // Weighting by alpha keeps the hidden colour of see-through pixels out of the mean;
            // dividing by the cover below undoes the weight.
            for (size_t c = 0; c < 3; c++) colour[cell * 3 + c] += alpha * p[c];
            if (p[3] >= 128) {
                // Two bits per channel: red 200, green 100, blue 30 gives 3 * 16 + 1 * 4 + 0 = 52.
                // Soft edges under half opacity are left out of the palette.
                o.palette[static_cast<size_t>((p[0] / 64) * 16 + (p[1] / 64) * 4 + p[2] / 64)] += 1;
                drawn++;
            }
        }
    for (size_t i = 0; i < kCells; i++) {
        for (size_t c = 0; c < 3; c++)
            o.colour[i * 3 + c] = static_cast<uint8_t>(cover[i] > 0 ? std::lround(colour[i * 3 + c] / cover[i]) : 0);
        // A box narrower than 24 pixels leaves some cells without a pixel, hence the test for a
        // zero count.
        o.cover[i] = static_cast<uint8_t>(count[i] > 0 ? std::lround(255 * cover[i] / count[i]) : 0);
    }
    if (drawn > 0)
        for (float& share : o.palette) share = static_cast<float>(share / drawn);
    return o;
}

}  // namespace

PictureHash HashPicture(const unsigned char* rgba, int side) {
    PictureHash h;
    h.outline = Outline(rgba, side);
    std::array<std::array<double, kSmall * kSmall>, 3> channels;
    for (int c = 0; c < 3; c++) channels[static_cast<size_t>(c)] = Shrink(rgba, side, c);
    std::array<double, kSmall * kSmall> brightness{};
    for (size_t i = 0; i < brightness.size(); i++)
        brightness[i] = 0.299 * channels[0][i] + 0.587 * channels[1][i] + 0.114 * channels[2][i];
    h.shape = ChannelBits(brightness);
    constexpr int kCell = kSmall / 4;
    for (int cy = 0; cy < 4; cy++)
        for (int cx = 0; cx < 4; cx++)
            for (size_t c = 0; c < 3; c++) {
                double sum = 0;
                for (int y = cy * kCell; y < (cy + 1) * kCell; y++)
                    for (int x = cx * kCell; x < (cx + 1) * kCell; x++)
                        sum += channels[c][static_cast<size_t>(y * kSmall + x)];
                // Each layout cell is the mean of 8 x 8 shrunken cells, and its three channels lie
                // together: row 1, column 2, green is (1 * 4 + 2) * 3 + 1 = 19.
                h.layout[static_cast<size_t>((cy * 4 + cx) * 3) + c] =
                    static_cast<uint8_t>(std::lround(sum / (kCell * kCell)));
            }
    return h;
}

namespace {

// The RGBA bytes of a square window of an ARGB surface.
std::vector<unsigned char> Window(SDL_Surface* surface, int x0, int y0, int side) {
    std::vector<unsigned char> rgba(static_cast<size_t>(side * side * 4));
    SDL_LockSurface(surface);
    for (int y = 0; y < side; y++) {
        // The pitch is in bytes and may exceed the width times four, so the row is found on a byte
        // pointer before the cast. The window must lie wholly inside the surface, as nothing here
        // clips it.
        auto row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(surface->pixels) +
                                                   (y0 + y) * surface->pitch);
        for (int x = 0; x < side; x++) {
            Uint32 p = row[x0 + x];  // ARGB8888
            size_t at = static_cast<size_t>((y * side + x) * 4);
            rgba[at] = static_cast<unsigned char>(p >> 16);
            rgba[at + 1] = static_cast<unsigned char>(p >> 8);
            rgba[at + 2] = static_cast<unsigned char>(p);
            rgba[at + 3] = static_cast<unsigned char>(p >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    return rgba;
}

}  // namespace

PictureHash HashSurface(SDL_Surface* surface) {
    // The width serves as the height too, so the surface must be square. The temporary buffer
    // lives until HashPicture returns.
    return HashPicture(Window(surface, 0, 0, surface->w).data(), surface->w);
}

std::array<PictureHash, 2> HashHalves(SDL_Surface* surface) {
    // At a width of 420 each window is 210 pixels square and covers rows 105 to 314, the right one
    // starting at column 210.
    int half = surface->w / 2;
    return {HashPicture(Window(surface, 0, half / 2, half).data(), half),
            HashPicture(Window(surface, half, half / 2, half).data(), half)};
}

int ShapeDistance(const PictureHash& a, const PictureHash& b) { return std::popcount(a.shape ^ b.shape); }

int LayoutDistance(const PictureHash& a, const PictureHash& b) {
    int sum = 0;
    for (size_t i = 0; i < a.layout.size(); i++) sum += std::abs(int(a.layout[i]) - int(b.layout[i]));
    // The division drops the fraction, so limits compare against a mean rounded down: a sum of 335
    // over 48 values counts as 6 and still meets a limit of 6.
    return sum / static_cast<int>(a.layout.size());
}

bool Alike(const PictureHash& a, const PictureHash& b, bool bothFlags) {
    int layout = LayoutDistance(a, b);
    if (bothFlags) return layout <= kSameFlagLayout;
    int bits = ShapeDistance(a, b);
    // Up to 2 bits apart the colours don't matter, which is what catches a recolour. From 3 to 6
    // bits the layout must agree as well.
    return bits <= kSameDrawingBits || (bits <= kAlikeBits && layout <= kAlikeLayout);
}

bool NearTwins(const PictureHash& a, const PictureHash& b) { return LayoutDistance(a, b) <= kTwinLayout; }

double Likeness(const PictureHash& ha, const PictureHash& hb) {
    const PictureOutline& a = ha.outline;
    const PictureOutline& b = hb.outline;
    // Only the second picture is ever flipped: mirrored, column 0 reads column 23.
    auto at = [](int x, int y, bool mirrored) { return static_cast<size_t>(y * kOutline + (mirrored ? kOutline - 1 - x : x)); };
    double overlap = 0;
    bool mirrored = false;
    for (bool mirror : {false, true}) {
        double both = 0, either = 0;
        for (int y = 0; y < kOutline; y++)
            for (int x = 0; x < kOutline; x++) {
                int ca = a.cover[at(x, y, false)], cb = b.cover[at(x, y, mirror)];
                both += std::min(ca, cb);
                either += std::max(ca, cb);
            }
        // Shared cover over combined cover, 1 for equal outlines. Two blank pictures score 0 here
        // rather than divide by zero.
        double o = either > 0 ? both / either : 0;
        // Strictly greater, so a tie keeps the picture as drawn. The winning direction also pairs
        // the cells in the colour comparison below.
        if (o > overlap) overlap = o, mirrored = mirror;
    }
    double palette = 0;
    // Each palette's shares add up to 1, so the sum of the smaller ones runs from 0 to 1.
    for (size_t i = 0; i < a.palette.size(); i++) palette += std::min(a.palette[i], b.palette[i]);
    double close = 0, weight = 0;
    for (int y = 0; y < kOutline; y++)
        for (int x = 0; x < kOutline; x++) {
            size_t i = at(x, y, false), j = at(x, y, mirrored);
            double w = std::min(a.cover[i], b.cover[j]) / 255.0;
            // Cells barely covered in either picture (a cover of 25 or less) have too little
            // colour to compare.
            if (w <= 0.1) continue;
            double d = 0;
            for (size_t c = 0; c < 3; c++) d += std::abs(int(a.colour[i * 3 + c]) - int(b.colour[j * 3 + c]));
            close += w * (1 - d / (3 * 255.0));
            weight += w;
        }
    // An overlap of 0.9, a palette of 0.8 and a colour closeness of 0.6 give 0.45 + 0.2 + 0.15 =
    // 0.8, just over kLookAlike.
    return 0.5 * overlap + 0.25 * palette + 0.25 * (weight > 0 ? close / weight : 0);
}

std::string AnswerClash(std::string_view a, std::string_view b, Plurals plurals) {
    std::vector<std::string> wa = UpperWords(a), wb = UpperWords(b);
    if (wa.empty() || wb.empty()) return {};
    // From here on wa is the shorter answer. The loop slides it along wb, so its words must stand
    // together and in order: SHOE meets BALLET SHOES at start 1.
    if (wa.size() > wb.size()) std::swap(wa, wb);
    for (size_t start = 0; start + wa.size() <= wb.size(); start++) {
        bool same = true, exact = true;
        for (size_t i = 0; i < wa.size() && same; i++) {
            same = SameWord(wa[i], wb[start + i], plurals);
            exact = exact && wa[i] == wb[start + i];
        }
        if (!same) continue;
        if (wa.size() < wb.size()) return "one answer holds the other";
        return exact ? "the same answer" : "a plural and its singular";
    }
    return {};
}

std::string ClueGivesAway(std::string_view clue, std::string_view answer, Plurals plurals) {
    // Little words that join the words of a name ("COPO DE NIEVE") tell nothing.
    static const std::set<std::string> kJoiners{"A",  "AN", "AND", "OF",  "THE", "IN", "ON", "DE", "DEL", "LA",
                                                "EL", "LOS", "LAS", "Y",  "EN",  "CON", "AL", "DO", "DA",  "DOS",
                                                "DAS", "E",  "O",   "OS", "AS",  "NO", "NA"};
    std::vector<std::string> clueWords = UpperWords(clue);
    for (const std::string& w : UpperWords(answer)) {
        // Joiners are skipped only on the answer's side, which is enough, since a joiner in the
        // clue then has no equal left to match.
        if (kJoiners.count(w)) continue;
        for (const std::string& c : clueWords)
            if (SameWord(w, c, plurals)) return w;
    }
    // A one-word answer spelled out in the clue as two words ("sun flower" for
    // SUNFLOWER) gives it away as well.
    std::string letters = Letters(answer);
    for (size_t i = 0; i + 1 < clueWords.size(); i++)
        if (clueWords[i] + clueWords[i + 1] == letters) return letters;
    return {};
}

namespace {

// Whether `part` is one of the words of `learned`, or a whole part of one of them with at
// least three letters left beside it (BOAT of SAILBOAT, BATH of BATHTUB; not BON of BONE).
bool ReadsAs(const std::string& part, std::string_view learned, Plurals plurals) {
    constexpr size_t kRest = 3;
    for (const std::string& w : UpperWords(learned)) {
        if (SameWord(part, w, plurals)) return true;
        // Both pieces keep at least three bytes, so only words of six or more are cut. SAILBOAT is
        // tried at 3, 4 and 5, and 4 yields BOAT; BONE is never cut.
        for (size_t k = kRest; k + kRest <= w.size(); k++)
            if (SameWord(part, w.substr(0, k), plurals) || SameWord(part, w.substr(k), plurals)) return true;
    }
    return false;
}

}  // namespace

bool CompoundReads(std::string_view answer, std::string_view left, std::string_view right, Plurals plurals) {
    std::string letters;
    for (const std::string& w : UpperWords(answer)) letters += w;
    // Tries each cut that leaves both parts non-empty, the left part against the left picture's
    // words only. STARFISH passes at k = 4; an answer without letters fails.
    for (size_t k = 1; k < letters.size(); k++)
        if (ReadsAs(letters.substr(0, k), left, plurals) && ReadsAs(letters.substr(k), right, plurals)) return true;
    return false;
}

Plurals PluralsOf(size_t lang) {
    return lang == 1 ? Plurals::Spanish : lang == 2 ? Plurals::Portuguese : Plurals::English;
}

void AllowedPairs::Add(std::string a, std::string b) {
    // Both methods put the smaller string first, so one stored entry serves either order. The
    // strings are compared exactly, so a pair must be spelled as the answers are.
    if (b < a) std::swap(a, b);
    pairs_.emplace(std::move(a), std::move(b));
}

bool AllowedPairs::Has(std::string_view a, std::string_view b) const {
    std::string x(a), y(b);
    if (y < x) std::swap(x, y);
    return pairs_.count({x, y}) > 0;
}

std::vector<std::string> AnswerClashes(const std::vector<std::string>& answers, Plurals plurals,
                                       const AllowedPairs& allowed) {
    std::vector<std::string> out;
    // Starting j after i visits each pair once and never sets an entry against itself, yet an
    // answer listed twice is still reported.
    for (size_t i = 0; i < answers.size(); i++)
        for (size_t j = i + 1; j < answers.size(); j++) {
            std::string why = AnswerClash(answers[i], answers[j], plurals);
            if (!why.empty() && !allowed.Has(answers[i], answers[j]))
                out.push_back(answers[i] + " / " + answers[j] + ": " + why);
        }
    return out;
}

}  // namespace contentgen
