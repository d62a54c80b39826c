#include <gtest/gtest.h>

#include <vector>

#include "UiTestKit.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// Centre of a child in its parent's space (the group is centred, so its top-left is (-w/2, h/2)).
Vector2 Centre(RectTransform* child) {
    Rect r = child->rect();
    Vector2 c = child->localPosition().xy() + r.center();
    return c;
}

void ExpectCentres(const std::vector<RectTransform*>& kids, const std::vector<Vector2>& expected) {
    ASSERT_EQ(kids.size(), expected.size());
    for (size_t i = 0; i < kids.size(); i++) {
        EXPECT_NEAR(Centre(kids[i]).x, expected[i].x, 1e-2f) << "child " << i;
        EXPECT_NEAR(Centre(kids[i]).y, expected[i].y, 1e-2f) << "child " << i;
    }
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    TextAnchor alignment;
    int children;
    std::vector<Vector2> centres;
};
class LayoutGrid : public UiTest, public ::testing::WithParamInterface<GridCase> {};

// A 400x300 grid with 100x50 cells, spacing (10,5), padding left 20 / top 30; one extra
// inactive child in third place, which must not take a cell.
TEST_P(LayoutGrid, PlacesActiveChildrenInCells) {
    const GridCase& c = GetParam();
    auto* groupRt = Box("grid", root, {0, 0}, {400, 300});
    auto* grid = groupRt->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({20, 0, 30, 0});
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.constraintCount);
    grid->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> active;
    for (int i = 0; i <= c.children; i++) {
        auto* kid = Box("cell", groupRt, {0, 0}, {30, 30});
        if (i == 2)
            kid->gameObject()->SetActive(false);
        else
            active.push_back(kid);
    }
    Step();
    ExpectCentres(active, c.centres);
    EXPECT_EQ(active[0]->rect().size(), (Vector2{100, 50}));
}

INSTANTIATE_TEST_SUITE_P(
    LayoutGrid, LayoutGrid,
    ::testing::Values(
        GridCase{"three_columns",
                 GridLayoutGroup::Constraint::FixedColumnCount,
                 3,
                 TextAnchor::UpperLeft,
                 7,
                 {{-130, 95}, {-20, 95}, {90, 95}, {-130, 40}, {-20, 40}, {90, 40}, {-130, -15}}},
        // 320 wide in 380 of room: 30 either side of centre after the left padding.
        GridCase{"three_columns_centred",
                 GridLayoutGroup::Constraint::FixedColumnCount,
                 3,
                 TextAnchor::UpperCenter,
                 4,
                 {{-100, 95}, {10, 95}, {120, 95}, {-100, 40}}},
        // Two rows: five children need three columns, filled row by row.
        GridCase{"two_rows",
                 GridLayoutGroup::Constraint::FixedRowCount,
                 2,
                 TextAnchor::UpperLeft,
                 5,
                 {{-130, 95}, {-20, 95}, {90, 95}, {-130, 40}, {-20, 40}}},
        // As many 110-wide steps as fit in 380: three per row.
        GridCase{"flexible",
                 GridLayoutGroup::Constraint::Flexible,
                 1,
                 TextAnchor::UpperLeft,
                 4,
                 {{-130, 95}, {-20, 95}, {90, 95}, {-130, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    TextAnchor alignment;
    bool controlAndExpand;
    std::vector<Vector2> centres;
    std::vector<float> widths;
};
class LayoutRow : public UiTest, public ::testing::WithParamInterface<RowCase> {};

// A 400x100 row, spacing 15, padding 10 left/right and 5 top/bottom, children 100x40, 50x60, 80x20.
TEST_P(LayoutRow, HorizontalGroupAppliesSpacingPaddingAndAlignment) {
    const RowCase& c = GetParam();
    auto* groupRt = Box("row", root, {0, 0}, {400, 100});
    auto* row = groupRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(15);
    row->SetPadding({10, 10, 5, 5});
    row->SetChildAlignment(c.alignment);
    row->SetChildControlWidth(c.controlAndExpand);
    row->SetChildForceExpandWidth(c.controlAndExpand);
    std::vector<RectTransform*> kids = {Box("a", groupRt, {0, 0}, {100, 40}),
                                        Box("b", groupRt, {0, 0}, {50, 60}),
                                        Box("c", groupRt, {0, 0}, {80, 20})};
    LayoutRebuilder::ForceRebuildLayoutImmediate(groupRt);
    ExpectCentres(kids, c.centres);
    for (size_t i = 0; i < kids.size(); i++) EXPECT_NEAR(kids[i]->rect().width, c.widths[i], 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    LayoutRow, LayoutRow,
    ::testing::Values(
        RowCase{"middle_left", TextAnchor::MiddleLeft, false, {{-140, 0}, {-50, 0}, {30, 0}}, {100, 50, 80}},
        RowCase{
            "middle_center", TextAnchor::MiddleCenter, false, {{-80, 0}, {10, 0}, {90, 0}}, {100, 50, 80}},
        RowCase{
            "upper_right", TextAnchor::UpperRight, false, {{-20, 25}, {70, 15}, {150, 35}}, {100, 50, 80}},
        // 350 spare units shared by three flexible children.
        RowCase{"controlled_and_expanded",
                TextAnchor::MiddleLeft,
                true,
                {{-131.667f, 0}, {0, 0}, {131.667f, 0}},
                {116.667f, 116.667f, 116.667f}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutColumn : public UiTest {
protected:
    LayoutColumn() {
        column = Box("column", root, {0, 0}, {300, 10});
        column->SetPivot({0.5f, 1});
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetPadding({0, 0, 20, 20});
        group->SetChildAlignment(TextAnchor::UpperCenter);
        auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (float h : {100.0f, 50.0f, 80.0f}) kids.push_back(Box("item", column, {0, 0}, {200, h}));
    }
    RectTransform* column;
    std::vector<RectTransform*> kids;
};

TEST_F(LayoutColumn, FitterSizesTheColumnToItsActiveChildren) {
    Step();
    EXPECT_NEAR(column->rect().height, 290, 1e-3f);
    // From the top (pivot at the top, so local y 0 is the top edge).
    ExpectCentres(kids, {{0, -70}, {0, -155}, {0, -230}});

    kids[1]->gameObject()->SetActive(false);
    Step();
    EXPECT_NEAR(column->rect().height, 230, 1e-3f);
    EXPECT_NEAR(Centre(kids[2]).y, -70 - 50 - 10 - 40, 1e-3f);
}

TEST_F(LayoutColumn, MovedChildStaysUntilTheLayoutChanges) {
    Step();
    // What a tween does to a laid-out child, frame after frame.
    kids[0]->SetAnchoredPosition(kids[0]->anchoredPosition() + Vector2{300, 0});
    Step();
    Step();
    EXPECT_NEAR(Centre(kids[0]).x, 300, 1e-3f);
    // A new child changes the layout: everything is placed again.
    kids.push_back(Box("late", column, {0, 0}, {200, 40}));
    Step();
    EXPECT_NEAR(Centre(kids[0]).x, 0, 1e-3f);
    EXPECT_NEAR(column->rect().height, 340, 1e-3f);
}

}  // namespace
