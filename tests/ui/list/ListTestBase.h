#pragma once
// A recycling list on the headless UI: a clipping view of `visible` rows of
// 100 units (400 wide) at the centre, vertical or horizontal, with rows from
// the template "Test/ListRow" (a sprite, a label "Record <id>" and a
// move-limit mark 60 to the right), and a background that passes drags to
// the view.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "tests/platform/widgets/WidgetTestBase.h"
#include "ui/list/ScrollViewListBase.h"
#include "ui/list/UIWrapContentExtend.h"

class TestRow : public Korvi::ScrollViewItemBase {
 public:
  engine::Ref<engine::ui::UILabel> label;  // weak
  int draws = 0;
  void SetData(std::shared_ptr<DataBase> record) override {
    ScrollViewItemBase::SetData(record);
    ++draws;
    if (engine::ui::UILabel* l = label.get()) l->SetText(Korvi::Format("Record {0}", record->dataId));
  }
};

class TestList : public Korvi::ScrollViewListBase {
 public:
  std::vector<int> focused;  // record ids, in the order focused
  void OnFocusItem(Korvi::ScrollViewItemBase* row) override { focused.push_back(row->GetDataId()); }
};

class ListTest : public WidgetTest {
 public:
  static constexpr float kRow = 100;
  engine::ui::UIPanel* panel = nullptr;
  engine::ui::UIScrollView* sv = nullptr;
  Korvi::UIWrapContentExtend* wrap = nullptr;
  TestList* list = nullptr;
  std::shared_ptr<Korvi::ScrollViewListBase::DataList> records;
  bool vertical = true;

  void SetUp() override {
    WidgetTest::SetUp();
    engine::RenderPipeline::SetEnabled(false);
    engine::Templates::Register("Test/ListRow", [](engine::GameObject& root) {
      namespace Make = engine::ui::Make;
      root.SetLayer(kUILayer);
      auto* row = root.AddComponent<TestRow>();
      engine::ui::UISprite* bg = Make::Sprite(&root, "Bg", "Button_Blue", {380, 90});
      bg->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
      row->label = Make::Label(bg, "Name", "", 36);
      row->moveLimitMark = Make::Child(&root, "Limit", {60, 0, 0})->transform();
    });
  }

  static std::shared_ptr<Korvi::ScrollViewListBase::DataList> Records(int n) {
    auto list = std::make_shared<Korvi::ScrollViewListBase::DataList>();
    for (int i = 0; i < n; ++i) list->push_back(std::make_shared<Korvi::ScrollViewItemBase::DataBase>(i));
    return list;
  }

  /// Builds the list (not yet started).
  void Build(int visible, bool isVertical = true) {
    using namespace engine;
    using namespace engine::ui;
    vertical = isVertical;
    const float clip = static_cast<float>(visible) * kRow;
    panel = Panel("List", 2);
    panel->clipping = Clipping::SoftClip;
    panel->baseClipRegion = vertical ? Vector4(0, 0, 400, clip) : Vector4(0, 0, clip, 400);
    sv = panel->gameObject()->AddComponent<UIScrollView>();
    sv->movement = vertical ? UIScrollView::Movement::Vertical : UIScrollView::Movement::Horizontal;
    sv->contentPivot = vertical ? Pivot::Top : Pivot::Left;
    UIPanel* back = Panel("Back", 1);
    UISprite* bg = Sprite(back->gameObject(), "white", vertical ? 400 : static_cast<int>(clip),
                          vertical ? static_cast<int>(clip) : 400, 0, Color(0.1f, 0.1f, 0.1f, 1));
    bg->gameObject()->AddComponent<UIDragScrollView>()->scrollView = sv;
    // The first row's centre half a row inside the start edge.
    GameObject* content = Child("Content", panel->gameObject(),
                                vertical ? Vector3{0, clip / 2 - kRow / 2, 0} : Vector3{-clip / 2 + kRow / 2, 0, 0});
    wrap = content->AddComponent<Korvi::UIWrapContentExtend>();
    wrap->itemSize = static_cast<int>(kRow);
    list = Child("ListControl", root)->AddComponent<TestList>();
    list->uiPanel = panel;
    list->scrollView = sv;
    list->wrapContent = wrap;
  }

  /// Starts it over `n` records and lets the start-up finish.
  void Start(
      int n,
      Korvi::ScrollViewListBase::InitialFocusType focus = Korvi::ScrollViewListBase::InitialFocusType::DirectMove,
      int dataIndex = 0) {
    records = Records(n);
    Korvi::ScrollViewListBase::Config config;
    config.itemTemplatePath = "Test/ListRow";
    config.initialFocusType = focus;
    config.dataIndex = dataIndex;
    list->Init(records, config);
    StepFrames(3);
  }

  /// How far the content has moved from where it started, along the axis.
  float Moved() const {
    engine::Vector3 p = sv->transform()->localPosition(), o = list->originScrollViewLocalPos;
    return vertical ? p.y - o.y : p.x - o.x;
  }

  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (engine::Transform* t : wrap->transform()->children()) names.push_back(t->gameObject()->name());
    return names;
  }

  /// The record whose place a row stands at (places run 0, -1, -2 ... down a vertical list).
  int PlaceOf(const Korvi::ScrollViewItemBase* row) const {
    engine::Vector3 p = row->transform()->localPosition();
    return std::abs(static_cast<int>(std::lround((vertical ? p.y : p.x) / kRow)));
  }

  /// Every row on screen shows the record of its place, and says so on its label.
  ::testing::AssertionResult RowsShowTheirPlaces() const {
    for (const auto& ref : list->itemList) {
      auto* row = static_cast<TestRow*>(ref.get());
      if (!row || !row->gameObject()->activeSelf()) continue;
      if (row->GetDataId() != PlaceOf(row))
        return ::testing::AssertionFailure()
               << row->gameObject()->name() << " shows " << row->GetDataId() << " at place " << PlaceOf(row);
      if (row->label->text() != Korvi::Format("Record {0}", row->GetDataId()))
        return ::testing::AssertionFailure() << row->gameObject()->name() << " reads " << row->label->text();
    }
    return ::testing::AssertionSuccess();
  }
};
