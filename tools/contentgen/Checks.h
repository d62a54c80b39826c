#pragma once
// The fairness checks every level must pass, shared by the generator (which refuses to
// write content that fails them) and the content sweep (which checks what was written).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentgen {

// A perceptual hash of a picture laid on white: its shape, as the signs of the lowest
// 8 x 8 frequencies (less the mean) of its brightness shrunk to 32 x 32, and its layout,
// as the mean colour of each cell of a 4 x 4 grid. The same drawing again, recoloured or
// retouched (the twelve coloured hearts, a red bird and the same bird in black), lands a
// few shape bits apart; a different drawing lies far apart.
// The outline of a picture, for the same thing drawn twice in different drawings (the
// ram and the ewe): the drawing cropped tight and laid in a square of kOutline x kOutline
// cells, how much of each cell it covers and the cell's mean colour where it covers it,
// and how its pixels spread over 64 colours (4 levels of red, green and blue).
inline constexpr int kOutline = 24;
struct PictureOutline {
    std::array<uint8_t, kOutline * kOutline> cover{};       // 0..255
    std::array<uint8_t, kOutline * kOutline * 3> colour{};  // red, green, blue
    std::array<float, 64> palette{};                        // shares, adding up to 1
};

struct PictureHash {
    uint64_t shape = 0;
    std::array<uint8_t, 48> layout{};  // 16 cells x red, green, blue
    PictureOutline outline;
};

// `rgba` holds side x side pixels, 4 bytes each (red, green, blue, alpha).
PictureHash HashPicture(const unsigned char* rgba, int side);
// The same, of a square ARGB surface (a decoded level picture).
PictureHash HashSurface(SDL_Surface* surface);
// The hashes of the left and the right half of a compound picture (two drawings side
// by side), each a square of half the side, centred down. Two compound pictures are
// alike when both their halves are: a hash of the whole sees only two blobs.
std::array<PictureHash, 2> HashHalves(SDL_Surface* surface);
// Shape bits apart (0..63).
int ShapeDistance(const PictureHash& a, const PictureHash& b);
// Mean difference of the cell colours (0..255).
int LayoutDistance(const PictureHash& a, const PictureHash& b);

// The same picture to a player: the same drawing (a recolour), or nearly the same
// drawing in much the same colours. Flags share their stripes by design: two flags are
// the same picture only when their colours match too (Chad and Romania).
inline constexpr int kSameDrawingBits = 2;
inline constexpr int kAlikeBits = 6;
inline constexpr int kAlikeLayout = 30;
inline constexpr int kSameFlagLayout = 6;
bool Alike(const PictureHash& a, const PictureHash& b, bool bothFlags);
// How much two pictures look alike to a player, 0..1: half the overlap of their outlines
// (the better of as drawn and mirrored: the ram faces left, the ewe right), a quarter
// the palette they share, a quarter how close their colours are where both are drawn.
// Unlike `Alike` this also finds different drawings of one thing, and with them many
// pairs a player tells apart at once (a wheel and an eight ball): a pair at or above
// kLookAlike must be reviewed and listed as distinct, or one side dropped. The threshold
// is where the ram and the ewe come out.
double Likeness(const PictureHash& a, const PictureHash& b);
inline constexpr double kLookAlike = 0.79;

// Two flags whose grids of colour are this close are near twins a player mixes up when
// they come close together (Italy and Ireland, Italy and Mexico).
inline constexpr int kTwinLayout = 20;
bool NearTwins(const PictureHash& a, const PictureHash& b);

// Language rules for plurals: English "-s", "-es", "-ies"; Spanish "-s", "-es", "-z/-ces";
// Portuguese "-s", "-es", "-ão/-ões/-ães", "-l/-is", "-m/-ns".
enum class Plurals { English, Spanish, Portuguese };
// The rules of a language by its index (English, Spanish, Portuguese).
Plurals PluralsOf(size_t lang);

// Why two answers are too close to both be levels, or empty: the same answer, one the
// plural of the other (HOUSE, HOUSES), or one held whole in the other (MOUSE,
// COMPUTER MOUSE; SHOE, BALLET SHOES). Whole words only: CAR and CARROT are fine.
std::string AnswerClash(std::string_view a, std::string_view b, Plurals plurals);

// The first word of `answer` that `clue` holds (also as a plural or singular), or empty.
std::string ClueGivesAway(std::string_view clue, std::string_view answer, Plurals plurals);

// Whether a compound answer reads as the words a player learned for its two pictures:
// split in two, each part is one of the half's words or a whole part of one (STAR + FISH
// = STARFISH, LIGHT BULB + HOUSE = LIGHTHOUSE, PUSHPIN + BALL = PINBALL), singular or
// plural alike. BONE + FIRE = BONFIRE and DROP + BED = WATERBED do not: such a level needs
// a clue that bridges the picture's word to the part.
bool CompoundReads(std::string_view answer, std::string_view left, std::string_view right, Plurals plurals);

// Pairs of answers a reviewer found fair together although one holds the other
// (HOT DOG and DOG), by answer; order does not matter.
class AllowedPairs {
public:
    void Add(std::string a, std::string b);
    bool Has(std::string_view a, std::string_view b) const;

private:
    std::set<std::pair<std::string, std::string>> pairs_;
};

// Every clash between answers of the list that isn't allowed, as "A / B: reason".
std::vector<std::string> AnswerClashes(const std::vector<std::string>& answers, Plurals plurals,
                                       const AllowedPairs& allowed);

}  // namespace contentgen
