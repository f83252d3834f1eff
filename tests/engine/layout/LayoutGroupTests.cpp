/*
 * Checks the sizes and positions that layout groups, grids and fitters give to objects. Tests
 * build a small tree, run a frame or force a rebuild, and compare rectangles measured from the
 * parent's upper left corner, with y growing downwards. Two tables feed parameterised tests; the
 * other tests change a child, a setting or the screen and lay out again to see that the change
 * reaches the right object. Setting a property alone moves nothing: sizes are read after a layout
 * pass. The text and picture tests run their own application on a headless backend, since they
 * need real measurements.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

// One table row: the group's settings and the rectangles its two children should end up with.
// Expected values include the padding, so a child at the upper left starts at 10, 5 and not at 0,
// 0.
struct GroupCase {
  const char* Name;
  bool Vertical;
  Vector2 Size;
  ChildAlignment Alignment;
  bool ControlWidth, ControlHeight, ExpandWidth, ExpandHeight;
  Vector2 Flexible0, Flexible1;  // of the two children (-1: none)
  Rect Expected0, Expected1;
};

// Both children: minimum 50 on the main axis, preferred 100 and 200 on it and 50 across it.
// Padding left 10, right 20, top 5, bottom 15; spacing 10. Children not controlled are 80 × 40.
const GroupCase Cases[] = {
    {"row-upper-left", false, {1000, 200}, ChildAlignment::UpperLeft, true, true, false, false,
     {-1, -1}, {-1, -1}, {10, 5, 100, 50}, {120, 5, 200, 50}},
    {"row-middle-center", false, {1000, 200}, ChildAlignment::MiddleCenter, true, true, false, false,
     {-1, -1}, {-1, -1}, {340, 70, 100, 50}, {450, 70, 200, 50}},
    {"row-lower-right", false, {1000, 200}, ChildAlignment::LowerRight, true, true, false, false,
     {-1, -1}, {-1, -1}, {670, 135, 100, 50}, {780, 135, 200, 50}},
    {"row-force-expand-width", false, {1000, 200}, ChildAlignment::UpperLeft, true, true, true, false,
     {-1, -1}, {-1, -1}, {10, 5, 430, 50}, {450, 5, 530, 50}},
    {"row-force-expand-height-fills-across", false, {1000, 200}, ChildAlignment::UpperLeft, true, true, false, true,
     {-1, -1}, {-1, -1}, {10, 5, 100, 180}, {120, 5, 200, 180}},
    {"row-flexible-one-to-three", false, {1000, 200}, ChildAlignment::UpperLeft, true, true, false, false,
     {1, -1}, {3, -1}, {10, 5, 265, 50}, {285, 5, 695, 50}},
    {"row-squeezed-between-min-and-preferred", false, {250, 200}, ChildAlignment::UpperLeft, true, true, false, false,
     {-1, -1}, {-1, -1}, {10, 5, 77.5f, 50}, {97.5f, 5, 132.5f, 50}},
    {"row-not-controlled-keeps-sizes", false, {1000, 200}, ChildAlignment::MiddleCenter, false, false, false, false,
     {-1, -1}, {-1, -1}, {410, 75, 80, 40}, {500, 75, 80, 40}},
    {"column-upper-left", true, {300, 1000}, ChildAlignment::UpperLeft, true, true, false, false,
     {-1, -1}, {-1, -1}, {10, 5, 50, 100}, {10, 115, 50, 200}},
    {"column-force-expand-both", true, {300, 1000}, ChildAlignment::UpperLeft, true, true, true, true,
     {-1, -1}, {-1, -1}, {10, 5, 270, 435}, {10, 450, 270, 535}},
    {"column-lower-center", true, {300, 1000}, ChildAlignment::LowerCenter, true, true, false, false,
     {-1, -1}, {-1, -1}, {120, 675, 50, 100}, {120, 785, 50, 200}},
};

// Carries no state of its own; it joins the table parameter to the layout helpers.
class GroupSizes : public ::testing::TestWithParam<GroupCase>, public LayoutFixture {};

// Slack is what the inner size leaves after preferred sizes and spacing. A row 1000 wide has 1000
// - 30 = 970 inside, and the children take 100 + 10 + 200 = 310, leaving 660. Centring puts half
// of it in front: 10 + 330 = 340. Force-expand gives each child 330, so 430 and 530. Flexible 1 to
// 3 gives 165 and 495, so 265 and 695.
TEST_P(GroupSizes, ChildrenGetTheirRectangles) {
  const GroupCase& c = GetParam();
  Object* group = Node("Group", c.Size);
  HorizontalOrVerticalLayoutGroup* layout = nullptr;
  if (c.Vertical) {
    layout = group->AddComponent<VerticalLayoutGroup>();
  } else {
    layout = group->AddComponent<HorizontalLayoutGroup>();
  }
  layout->SetPadding({10, 20, 5, 15});
  layout->SetSpacing(10);
  layout->SetChildAlignment(c.Alignment);
  layout->SetChildControlWidth(c.ControlWidth);
  layout->SetChildControlHeight(c.ControlHeight);
  layout->SetChildForceExpandWidth(c.ExpandWidth);
  layout->SetChildForceExpandHeight(c.ExpandHeight);
  // Gives minimum and preferred size with the main axis on x for a row and on y for a column. The
  // -1 leaves the minimum across the group unset. When the group is too small, children grow from
  // minimum towards preferred by the same fraction: 250 wide leaves 210 for them, (210 - 100) /
  // (300 - 100) = 0.55, so they get 50 + 0.55 × 50 = 77.5 and 50 + 0.55 × 150 = 132.5.
  auto sizes = [&](float preferred) {
    return c.Vertical ? std::pair<Vector2, Vector2>{{-1, 50}, {50, preferred}}
                      : std::pair<Vector2, Vector2>{{50, -1}, {preferred, 50}};
  };
  auto [min0, pref0] = sizes(100);
  auto [min1, pref1] = sizes(200);
  Object* a = Sized("A", group, min0, pref0, c.Flexible0);
  Object* b = Sized("B", group, min1, pref1, c.Flexible1);
  // These sizes survive only where the group does not control the child; elsewhere the layout pass
  // overwrites them.
  a->Transform().SetSizeDelta({80, 40});
  b->Transform().SetSizeDelta({80, 40});
  Frame();
  EXPECT_TRUE(RectNear(InParent(a), c.Expected0));
  EXPECT_TRUE(RectNear(InParent(b), c.Expected1));
}

INSTANTIATE_TEST_SUITE_P(Layout, GroupSizes, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           // GoogleTest allows only letters, digits and underscores in parameter
                           // names, so "row-upper-left" becomes "row_upper_left".
                           for (char& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

class LayoutTest : public ::testing::Test, public LayoutFixture {};

TEST_F(LayoutTest, GroupReportsSummedSizesAndSkipsInactiveAndIgnoredChildren) {
  Object* group = Node("Group", {500, 500});
  auto* layout = group->AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({0, 0, 10, 10});
  layout->SetSpacing(5);
  Sized("A", group, {0, 20}, {0, 100}, {-1, 2});
  Sized("B", group, {0, 30}, {0, 50});
  Object* hidden = Sized("Hidden", group, {0, 1000}, {0, 1000});
  hidden->SetActive(false);
  Object* free = Sized("Free", group, {0, 1000}, {0, 1000});
  // Free stays active but opts out, a different way of being skipped from Hidden. Either one's
  // 1000 would show up at once in the sums below.
  free->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  free->Transform().SetAnchoredPosition({7, 9});
  Frame();
  const RectTransform& r = group->Transform();
  // Two children count, so there is one gap of 5, plus 20 of padding: 75 for the minimum and 175
  // for the preferred height.
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(r), 20 + 30 + 5 + 20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(r), 100 + 50 + 5 + 20);
  // A brings its own 2 and B, which sets none, counts as 1.
  EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(r), 3) << "force-expand counts B as 1";
  EXPECT_EQ(layout->Children().size(), 2u);
  EXPECT_TRUE(RectNear(InParent(free), {7, 9, 10, 10})) << "an ignoring child is left where it was";
}

TEST_F(LayoutTest, TurningTheScreenRelaysAStretchedGroup) {
  Object* bar = Object::Create("Bar", canvasObject);
  bar->Transform().Stretch(0, 0, 0, 1720);  // the canvas's width, 200 high
  bar->AddComponent<HorizontalLayoutGroup>();
  Object* a = Sized("A", bar, {0, 0}, {100, 100});
  Object* b = Sized("B", bar, {0, 0}, {100, 100});
  Frame();
  // Both children prefer 100 and share the rest of the 1080 equally, so the second starts at 540.
  EXPECT_NEAR(InParent(b).X, 540, 0.01f);
  app.SetScreenSize({1920, 1080});  // landscape: the canvas grows to 3413 wide
  Frame();
  const float width = canvas->Size().X;
  EXPECT_GT(width, 3000);
  // Nothing in the group itself was touched, so the new halves show that a size inherited from the
  // canvas also triggers a layout.
  EXPECT_NEAR(InParent(a).W, width / 2, 0.01f);
  EXPECT_NEAR(InParent(b).X, width / 2, 0.01f);
}

TEST_F(LayoutTest, ReverseArrangementLaysOutLastToFirst) {
  Object* row = Node("Row", {500, 100});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  // Without this the children would share the spare width and the positions below would not follow
  // from their preferred widths.
  layout->SetChildForceExpandWidth(false);
  layout->SetSpacing(10);
  layout->SetReverseArrangement(true);
  Object* a = Sized("A", row, {0, 0}, {100, 50});
  Object* b = Sized("B", row, {0, 0}, {200, 50});
  Frame();
  // B comes first at 0 and A follows at 200 + 10 = 210. Both are 100 high although they prefer 50,
  // because expanding in height is still on.
  EXPECT_TRUE(RectNear(InParent(b), {0, 0, 200, 100}));
  EXPECT_TRUE(RectNear(InParent(a), {210, 0, 100, 100}));
}

// The values are read straight from the components, so no frame is needed between the changes.
TEST_F(LayoutTest, HighestPriorityWithAnOpinionWinsAndTiesTakeTheLargest) {
  Object* o = Node("O", {10, 10});
  auto* low = o->AddComponent<LayoutElement>();
  auto* high = o->AddComponent<LayoutElement>();
  low->SetPreferredWidth(100);
  low->SetMinHeight(40);
  high->SetLayoutPriority(2);
  high->SetPreferredWidth(50);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(o->Transform()), 50);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(o->Transform()), 40) << "no opinion at priority 2 falls through";
  // Now equal to the other element's priority, so the larger of 100 and 50 counts.
  high->SetLayoutPriority(1);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(o->Transform()), 100);
  // A disabled element has no say, which leaves 30 preferred against a minimum of 45.
  high->SetEnabled(false);
  low->SetPreferredWidth(30);
  low->SetMinWidth(45);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(o->Transform()), 45) << "preferred never below min";
}

TEST_F(LayoutTest, GridPlacesCellsByConstraint) {
  Object* grid = Node("Grid", {340, 400});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->SetPadding({10, 10, 10, 10});
  layout->SetCellSize({100, 50});
  layout->SetSpacing({10, 20});
  // Two columns put five cells in three rows. The cell at index 4 is in the third row, at y = 10 +
  // 2 × (50 + 20) = 150. The cells' own size of 1 × 1 is replaced by the cell size.
  layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
  std::vector<Object*> cells;
  for (const char* name : {"C0", "C1", "C2", "C3", "C4"}) cells.push_back(Node(name, {1, 1}, grid));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->Transform());
  EXPECT_TRUE(RectNear(InParent(cells[1]), {120, 10, 100, 50}));
  EXPECT_TRUE(RectNear(InParent(cells[4]), {10, 150, 100, 50}));
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid->Transform()), 20 + 3 * 50 + 2 * 20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid->Transform()), 20 + 2 * 100 + 10);

  // Flexible: as many columns as the width holds (3), the block centred.
  layout->SetConstraint(GridLayoutGroup::Constraint::Flexible);
  layout->SetChildAlignment(ChildAlignment::UpperCenter);
  grid->Transform().SetSizeDelta({400, 400});
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->Transform());
  // The inner width is 380 and three cells with two gaps take 320, while a fourth would need 430.
  // The 60 left over is split, so the block starts at 10 + 30 = 40.
  EXPECT_EQ(layout->Columns(), 3);
  EXPECT_EQ(layout->Rows(), 2);
  EXPECT_TRUE(RectNear(InParent(cells[0]), {40, 10, 100, 50}));
  EXPECT_TRUE(RectNear(InParent(cells[3]), {40, 80, 100, 50}));

  // Filling columns first with a fixed row count.
  layout->SetChildAlignment(ChildAlignment::UpperLeft);
  layout->SetStartAxis(GridLayoutGroup::Axis::Vertical);
  layout->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, 2);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->Transform());
  // With two rows filled downwards, index 1 sits under index 0 and index 2 opens the second
  // column.
  EXPECT_TRUE(RectNear(InParent(cells[1]), {10, 80, 100, 50}));
  EXPECT_TRUE(RectNear(InParent(cells[2]), {120, 10, 100, 50}));
}

// Follows one list through adding, hiding, destroying and changing children. Every expected height
// is 40 of padding plus the children that count, with 10 between neighbours: 140 for A alone, 210
// with B.
TEST_F(LayoutTest, FitterFollowsChildrenOnTheNextFrameOrAtOnceWhenForced) {
  Object* list = Node("List", {300, 10});
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding({0, 0, 20, 20});
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Sized("A", list, {0, 40}, {0, 100});
  Frame();
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 140);
  EXPECT_FLOAT_EQ(list->Transform().Size().X, 300) << "unconstrained axis untouched";

  Object* b = Sized("B", list, {0, 40}, {0, 60});
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 140) << "nothing moves before the layout phase";
  Frame();
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 210) << "a new child is noticed by the frame pass";

  b->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 140) << "deactivating a child shrinks the list";

  Object* c = Sized("C", list, {0, 40}, {0, 500});
  Frame();
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 140 + 10 + 500);
  Object::Destroy(c);
  Frame();
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 140) << "a destroyed child no longer counts";

  b->SetActive(true);
  // Called on the child, yet the list resizes, because the rebuild climbs to the topmost layout
  // object above it.
  LayoutRebuilder::ForceRebuildLayoutImmediate(b->Transform());
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 210) << "the immediate rebuild starts at the layout root";
  // The forced rebuild also settles the request left by SetActive, so nothing is waiting for the
  // next frame.
  EXPECT_FALSE(LayoutRebuilder::IsPending(list->Transform()));

  fitter->SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
  Frame();
  // Minimum heights count now: 40 for A, 40 for B, 10 between them and 40 of padding make 130.
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 40 + 40 + 10 + 40);

  // Nothing changed: the frame pass has nothing to do.
  Frame();
  EXPECT_EQ(LayoutRebuilder::LastRebuildCount(), 0);
  b->GetComponent<LayoutElement>()->SetMinHeight(70);
  Frame();
  // A change in one child costs a single rebuild, and the list grows from 130 to 160.
  EXPECT_EQ(LayoutRebuilder::LastRebuildCount(), 1);
  EXPECT_FLOAT_EQ(list->Transform().Size().Y, 40 + 70 + 10 + 40);
}

// The outer height depends on the row, whose height is that of its tallest child. The row must be
// measured first: 120 from B, plus 30 from C, makes 150.
TEST_F(LayoutTest, NestedGroupsMeasureInnerGroupsFirst) {
  Object* outer = Node("Outer", {600, 10});
  auto* column = outer->AddComponent<VerticalLayoutGroup>();
  column->SetChildForceExpandHeight(false);
  outer->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Object* row = Node("Row", {10, 10}, outer);
  row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(20);
  Sized("A", row, {0, 0}, {100, 80});
  Object* tall = Sized("B", row, {0, 0}, {100, 120});
  Sized("C", outer, {0, 0}, {0, 30});
  Frame();
  EXPECT_FLOAT_EQ(outer->Transform().Size().Y, 150);
  EXPECT_TRUE(RectNear(InParent(row), {0, 0, 600, 120}));
  // The children prefer 100 each with 20 between, leaving 380 of 600. Each gets 190 more, so A is
  // 290 wide and B starts at 290 + 20 = 310.
  EXPECT_TRUE(RectNear(InParent(tall), {310, 0, 290, 120})) << "row children expand to share 600";

  tall->GetComponent<LayoutElement>()->SetPreferredHeight(200);
  Frame();
  EXPECT_FLOAT_EQ(outer->Transform().Size().Y, 230) << "a change deep inside resizes the outer fitter";
}

// OwnSize is the child's size before fitting. It matters in the modes where one side controls the
// other; the two parent modes replace both sides.
struct AspectCase {
  const char* Name;
  AspectRatioFitter::AspectMode Mode;
  Vector2 OwnSize;
  Rect Expected;
};

class AspectModes : public ::testing::TestWithParam<AspectCase>, public LayoutFixture {};

TEST_P(AspectModes, FitsTheRatio) {
  const AspectCase& c = GetParam();
  Object* parent = Node("Parent", {400, 300});
  Object* child = Node("Child", c.OwnSize, parent);
  // The pivot is in the middle and the position is half the child's size, so it starts in the
  // parent's upper left corner and grows about its centre.
  child->Transform().SetPivot({0.5f, 0.5f});
  child->Transform().SetAnchoredPosition({c.OwnSize.X / 2, c.OwnSize.Y / 2});
  auto* fitter = child->AddComponent<AspectRatioFitter>();
  fitter->SetAspectRatio(2);
  fitter->SetMode(c.Mode);
  Frame();
  EXPECT_TRUE(RectNear(InParent(child), c.Expected));
}

// The ratio is 2. A width of 300 gives a height of 150 about a centre at y 5, so the top is 5 - 75
// = -70. In the 400 × 300 parent, fitting inside gives 400 × 200 with 50 above, and enveloping
// gives 600 × 300 with 100 over at each side.
INSTANTIATE_TEST_SUITE_P(Layout, AspectModes,
                         ::testing::Values(
                             AspectCase{"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight,
                                        {300, 10}, {0, -70, 300, 150}},
                             AspectCase{"HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth,
                                        {10, 100}, {-95, 0, 200, 100}},
                             AspectCase{"FitInParent", AspectRatioFitter::AspectMode::FitInParent, {10, 10},
                                        {0, 50, 400, 200}},
                             AspectCase{"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent, {10, 10},
                                        {-100, 0, 600, 300}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayoutTest, AspectFitterFollowsItsParentsSize) {
  Object* parent = Node("Parent", {400, 300});
  Object* child = Node("Child", {10, 10}, parent);
  auto* fitter = child->AddComponent<AspectRatioFitter>();
  fitter->SetAspectRatio(1);
  fitter->SetMode(AspectRatioFitter::AspectMode::FitInParent);
  Frame();
  EXPECT_TRUE(RectNear(InParent(child), {50, 0, 300, 300}));
  // Only the parent changes here. The square shrinks to the narrower side, 200, and is centred
  // with (500 - 200) / 2 = 150 above it.
  parent->Transform().SetSizeDelta({200, 500});
  Frame();
  EXPECT_TRUE(RectNear(InParent(child), {0, 150, 200, 200}));
}

// Texts report the size the font measures.
class TextLayoutTest : public ::testing::Test {
 protected:
  // The assets folder is set before the backend and the application are made. A failed assertion
  // here makes GoogleTest skip the test body but still call TearDown, which can reset an
  // application that was never created.
  void SetUp() override {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    backend = std::make_unique<HeadlessBackend>();
    ASSERT_TRUE(backend->IsReady());
    app = std::make_unique<Application>(backend.get());
    Object* root = Object::Create("Canvas");
    root->AddComponent<Canvas>();
    canvas = root;
  }
  // The application holds a plain pointer to the backend, so it has to go first.
  void TearDown() override {
    app.reset();
    backend.reset();
  }
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Application> app;
  // Not owned by the fixture, and not to be used once the application is gone.
  Object* canvas = nullptr;
};

TEST_F(TextLayoutTest, FitterSizesALabelToItsTextAndFollowsTextChanges) {
  Object* label = Object::Create("Label", canvas);
  // Both anchors at one point keep the label's size independent of the canvas, so the fitter alone
  // decides it.
  label->Transform().SetAnchors({0, 0}, {0, 0});
  auto* text = label->AddComponent<Text>("Short");
  text->SetFontSize(40);
  // With wrapping off, longer text makes the label wider instead of taller.
  text->SetWrap(false);
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  app->RunFrame();
  const Vector2 shortSize = label->Transform().Size();
  EXPECT_NEAR(shortSize.X, text->PreferredSize().X, 0.01f);
  EXPECT_NEAR(shortSize.Y, text->PreferredSize().Y, 0.01f);
  // Guards against a text that measures as nothing, which would satisfy the two comparisons above
  // with zeros.
  EXPECT_GT(shortSize.X, 40);
  text->SetText("A much longer caption");
  app->RunFrame();
  EXPECT_GT(label->Transform().Size().X, shortSize.X * 2);
  EXPECT_NEAR(label->Transform().Size().X, text->PreferredSize().X, 0.01f);
}

TEST_F(TextLayoutTest, PictureReportsItsOwnSize) {
  // The picture is written by the test, so its size of 120 × 80 is known.
  const std::string path = ::testing::TempDir() + "layout-picture-120x80.svg";
  ASSERT_TRUE(Files::WriteAllText(path,
                                  "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
                                  "<rect width='120' height='80' fill='#fca311'/></svg>"));
  Object* icon = Object::Create("Icon", canvas);
  icon->AddComponent<Image>()->SetPicture(path);
  auto* fitter = icon->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  app->RunFrame();
  EXPECT_NEAR(icon->Transform().Size().X, 120, 0.01f);
  EXPECT_NEAR(icon->Transform().Size().Y, 80, 0.01f);
  // The vertical fit stays at the preferred size; only the width changes.
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
  app->RunFrame();
  EXPECT_NEAR(icon->Transform().Size().X, 0, 0.01f) << "a picture has no minimum";
}

// The text's height depends on the width it gets, so the column must hand out widths before it
// asks for heights.
TEST_F(TextLayoutTest, WrappingTextGrowsDownAtTheWidthItIsGiven) {
  Object* column = Object::Create("Column", canvas);
  column->Transform().SetAnchors({0, 0}, {0, 0});
  column->Transform().SetPivot({0, 0});
  // The width of 300 stays fixed, while the height of 10 is only a start that the fitter replaces.
  column->Transform().SetSizeDelta({300, 10});
  auto* layout = column->AddComponent<VerticalLayoutGroup>();
  layout->SetChildForceExpandHeight(false);
  column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Object* label = Object::Create("Label", column);
  auto* text = label->AddComponent<Text>("one two three four five six seven eight nine ten");
  text->SetFontSize(40);
  app->RunFrame();
  const float oneLine = Text("x").PreferredSize().Y;
  EXPECT_FLOAT_EQ(label->Transform().Size().X, 300);
  EXPECT_GT(column->Transform().Size().Y, oneLine * 2.5f) << "the text wraps onto several lines";
}

}  // namespace
