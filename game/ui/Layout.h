#pragma once
// Screens as tables of rows. A layout table lists a screen's objects in drawing order, one
// row each: what kind of widget, its name, its parent (the path of an earlier row), where it
// sits, its picture, its colour role and its text. `Built` makes the objects from tables and
// hands them to the scene's wiring code by path, which then adds behaviours and callbacks —
// positions, sizes, pictures, colours and texts stay in the tables.
//
// Adding a screen or a panel:
//   1. Write its rows in the layout source file of its folder (game/scenes/GameLayouts.cpp,
//      game/rewards/RewardLayouts.cpp, or a new one for a new folder), one row per object,
//      parents before their children, between `// clang-format off` and `on` so the columns
//      stay aligned; `using namespace layout::rows;` (LayoutRows.h) gives the short words.
//      Texts the player reads get a localization key; the literal text is shown when the
//      language has no entry for it. Add the table to the file's Tables and All().
//   2. In the code that builds it: `layout::Built ui(parent); ui.Add(table);` (for a pop-up:
//      `panelkit::BuildPanel(panels, panel)`), then take the objects by path
//      (`ui.Get<Button>("TopBar/PauseBtn")`) to add behaviours and callbacks. A table may be
//      built under an object of an earlier one (`ui.Add(more, "btns")`), so a screen can
//      choose between tables (the pause panel with or without the level select).
//   3. The layout sweep test (tests/game/ui/LayoutTableTest.cpp) reads every All(); a new
//      layout file adds its All() there.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/Palette.h"

namespace engine {
class Sprite;
}

namespace emblemix::layout {

// One builder per kind of widget.
enum class Kind : std::uint8_t {
    Node,    // an empty box that places its children
    Image,   // a picture (9-sliced when the picture has a border), tinted by its colour role
    Button,  // an image that presses: taps on it press the button
    Label,   // a centred text, bold unless Plain
};

// What a row's position is measured from.
enum class Anchor : std::uint8_t {
    Center,   // the parent's centre
    Top,      // the middle of the parent's top edge
    Bottom,   // the middle of the parent's bottom edge
    Stretch,  // fills the parent (position and size are ignored)
    TopLeft,  // the parent's top-left corner (overlays that keep to the screen's edge)
    BottomRight,  // the parent's bottom-right corner
};

enum Flag : std::uint16_t {
    Hidden = 1 << 0,      // made, then switched off once the table is built
    Plain = 1 << 1,       // a label in the regular weight
    Raycast = 1 << 2,     // an image that catches taps (for behaviours that read them)
    Sliced = 1 << 3,      // always 9-sliced
    FillLeft = 1 << 4,    // filled horizontally from the left, empty at first
    KeepAspect = 1 << 5,  // the picture keeps its proportions inside the box
    Feet = 1 << 6,        // pivot at the bottom edge (scales from its feet)
    NoTint = 1 << 7,      // a button whose look does not change when pressed
    Given = 1 << 8,       // in a part: takes the picture and the text of the row that placed it
    Filled = 1 << 9,      // a label the code fills in: its text only stands in for the layout
};

// The picture of a row: a sprite file, or one of the game's drawn pictures.
struct Art {
    enum class From : std::uint8_t { None, File, Round, Pill, Drawn };
    From from = From::None;
    const char* path = nullptr;
    gameart::Icon icon{};
    palette::Face face{};
    palette::Pill pill{};
    gameart::Picture picture{};
    int variant = 0;

    constexpr bool empty() const { return from == From::None; }
};

// A sprite of the resources ("UI/panel").
constexpr Art File(const char* path) {
    Art a;
    a.from = Art::From::File;
    a.path = path;
    return a;
}
// A round button face with an icon.
constexpr Art Round(gameart::Icon icon, palette::Face face) {
    Art a;
    a.from = Art::From::Round;
    a.icon = icon;
    a.face = face;
    return a;
}
// A wide button face.
constexpr Art PillFace(palette::Pill pill) {
    Art a;
    a.from = Art::From::Pill;
    a.pill = pill;
    return a;
}
// One of the drawn pictures (see gameart::Draw for the variants).
constexpr Art Drawn(gameart::Picture picture, int variant = 0) {
    Art a;
    a.from = Art::From::Drawn;
    a.picture = picture;
    a.variant = variant;
    return a;
}

// An outline under a label's text.
struct Shade {
    palette::Role color = palette::Role::None;
    float px = 0;
};

struct Row;
using Table = std::span<const Row>;

struct Row {
    Kind kind = Kind::Node;
    const char* name = "";
    // The path of an earlier row ("TopBar", "BtnsTrans/tipbtn"); "" for the table's parent.
    const char* parent = "";
    Anchor anchor = Anchor::Center;
    engine::Vector2 at{};
    engine::Vector2 size{};
    Art art{};
    // An image's tint or a label's text colour.
    palette::Role color = palette::Role::None;
    // A label's localization key, and its text (shown when the key has no entry, or alone).
    const char* key = nullptr;
    const char* text = nullptr;
    int fontSize = 0;
    std::uint16_t flags = 0;
    Shade outline{};
    // Rows built under this one (their parents are relative to it).
    Table part{};
};

// A pop-up panel: its frame (a rounded light card of `size`, centred, moved by `at`) and
// the rows on it. panelkit::BuildPanel makes it.
struct Panel {
    const char* name = "";
    engine::Vector2 size{};
    engine::Vector2 at{};
    Table rows{};
};

// The text a row shows: its key's entry in the player's language (a row without a key is
// keyed by its English text), else its literal text.
std::string TextOf(const Row& row);
// The sprite a row's art names; null for none.
std::shared_ptr<engine::Sprite> SpriteOf(const Art& art);
// What is wrong with a table (unknown or later parents, repeated paths, labels without a
// font size, pictures that name nothing); empty when nothing is. `Build` logs the same.
std::vector<std::string> Problems(Table rows);

// Moves objects already built under `root` to the places of `rows` (anchor, position and size
// only; each row names a path built earlier). A screen keeps a second table of places for
// another window shape and puts its objects back with the rows of its first.
void Reposition(engine::Transform* root, Table rows);
// The rows of `from` at the paths `rows` names, in the order of `rows`, so what `Reposition`
// moved goes back to where `from` built it.
std::vector<Row> RowsAt(Table from, Table rows);

// The objects built from one or more tables under one parent, by path.
class Built {
public:
    explicit Built(engine::Transform* parent);

    // Builds the rows under the built object at `under` (the parent itself when empty).
    void Add(Table rows, std::string_view under = "");

    // The object the tables are built under.
    engine::Transform* root() const { return parent_; }
    // The object at `path`; null (logged: a wiring mistake) when no row made it.
    engine::GameObject* operator[](std::string_view path) const;
    engine::Transform* At(std::string_view path) const;
    // Component T of the object at `path`; null (logged) when there is none.
    template <class T>
    T* Get(std::string_view path) const {
        engine::GameObject* go = (*this)[path];
        if (!go) return nullptr;
        T* c = go->template GetComponent<T>();
        if (!c) MissingComponent(path);
        return c;
    }

private:
    void AddRows(Table rows, const std::string& prefix, engine::Transform* top, const Row* owner,
                 std::vector<engine::GameObject*>& hide);
    engine::GameObject* Make(const Row& row, const Row* owner, engine::Transform* parent);
    void MissingComponent(std::string_view path) const;

    engine::Transform* parent_;
    std::map<std::string, engine::GameObject*, std::less<>> objects_;
};

}  // namespace emblemix::layout
