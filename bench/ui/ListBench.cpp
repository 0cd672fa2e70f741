// One frame of a fling over a recycling list of 1,000 records: 10 rows,
// the scroll bar and both effects, recycled and laid out but not drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/ui/UIBench.h"
#include "platform/engine/Templates.h"
#include "platform/render/Display.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "ui/list/ScrollViewListBase.h"
#include "ui/list/UIWrapContentExtend.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kRecords = 1000;
constexpr int kVisible = 6;  // 10 rows
// The clip region is kVisible * kRow = 600 units tall, while the whole list is 1000 * 100 = 100000
// units long.
constexpr float kRow = 100;

// A list screen prepares its records' texts when it gets them, not per frame.
struct NamedRecord : Korvi::ScrollViewItemBase::DataBase {
  NamedRecord(int id, std::string n) : DataBase(id), name(std::move(n)) {}
  std::string name;
};

class BenchRow : public Korvi::ScrollViewItemBase {
 public:
  Ref<UILabel> label;  // weak
  // The name is read before the base call because that call moves the record away. The cast is
  // unchecked, so every record given to this list must be a NamedRecord, and a null one must not
  // reach a row that has a label.
  void SetData(std::shared_ptr<DataBase> record) override {
    if (UILabel* l = label.get()) l->SetText(static_cast<const NamedRecord&>(*record).name);
    ScrollViewItemBase::SetData(std::move(record));
  }
};

struct FlingingList {
  uibench::Scene scene;
  // Both pointers are borrowed from objects under scene.root and are good only while scene lives.
  // As the first member, scene has its engine running before the constructor body creates
  // anything.
  UIScrollView* sv = nullptr;
  Korvi::ScrollViewListBase* list = nullptr;

  FlingingList() {
    // The callback builds one row on the root it is handed, so the label and the limit mark it
    // stores belong to that row alone. Init below names the same path, so the template is
    // registered first.
    Templates::Register("Bench/Row", [](GameObject& root) {
      root.SetLayer(uibench::kLayer);
      auto* row = root.AddComponent<BenchRow>();
      GameObject* bg = GameObject::Create("Bg", root.transform());
      bg->SetLayer(uibench::kLayer);
      bg->AddComponent<UISprite>()->SetDimensions(380, 90);
      GameObject* name = GameObject::Create("Name", bg->transform());
      name->SetLayer(uibench::kLayer);
      row->label = name->AddComponent<UILabel>();
      GameObject* mark = GameObject::Create("Limit", root.transform());
      mark->transform()->SetLocalPosition({60, 0, 0});
      row->moveLimitMark = mark->transform();
    });
    GameObject* panelGo = scene.Child("List", scene.root);
    auto* panel = panelGo->AddComponent<UIPanel>();
    panel->clipping = Clipping::SoftClip;
    panel->baseClipRegion = Vector4(0, 0, 400, kVisible * kRow);
    sv = panelGo->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    GameObject* content = scene.Child("Content", panelGo);
    // Half the view less half a row gives 300 - 50 = 250: the first row then spans 300 down to
    // 200, flush with the top edge of a view centred on the panel.
    content->transform()->SetLocalPosition({0, kVisible * kRow / 2 - kRow / 2, 0});
    auto* wrap = content->AddComponent<Korvi::UIWrapContentExtend>();
    wrap->itemSize = static_cast<int>(kRow);
    // Rows outside the view are clipped; switching them off and on as they cross its edge
    // would cost a hierarchy update (and its allocations) for every row that crosses.
    wrap->cullContent = false;

    GameObject* barGo = scene.Child("Bar", scene.root);
    auto* track = barGo->AddComponent<UISprite>();
    track->SetDimensions(20, 500);
    GameObject* thumbGo = scene.Child("Thumb", barGo);
    auto* thumb = thumbGo->AddComponent<UISprite>();
    // The bar component sits on the track's own object, with the thumb as its child, so one object
    // carries both the background sprite and the scroll bar.
    auto* bar = barGo->AddComponent<UIScrollBar>();
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    bar->backgroundWidget = track;
    bar->foregroundWidget = thumb;

    list = scene.Child("ListControl", scene.root)->AddComponent<Korvi::ScrollViewListBase>();
    list->uiPanel = panel;
    list->scrollView = sv;
    list->wrapContent = wrap;
    list->scrollbar = bar;
    // Both effects are switched on so that their per-row work is part of the measured frame;
    // centerMark and maxDistanceMark, 200 units apart in x, are set for them below.
    list->itemDistanceAct = true;
    list->itemScaleAct = true;
    list->distLimit = 0.5f;
    list->centerMark = scene.Child("Centre", scene.root)->transform();
    GameObject* far = scene.Child("Far", scene.root);
    far->transform()->SetLocalPosition({200, 0, 0});
    list->maxDistanceMark = far->transform();

    auto records = std::make_shared<Korvi::ScrollViewListBase::DataList>();
    // Ids count from 0 and names from 1, so record 0 reads "Player 1" and record 999 reads "Player
    // 1000".
    for (int i = 0; i < kRecords; ++i)
      records->push_back(std::make_shared<NamedRecord>(i, "Player " + std::to_string(i + 1)));
    Korvi::ScrollViewListBase::Config config;
    config.itemTemplatePath = "Bench/Row";
    config.initialFocusType = Korvi::ScrollViewListBase::InitialFocusType::DirectMove;
    // Init comes last, when the panel, view, wrap, bar and marks it may need are all assigned.
    list->Init(records, config);
  }

  // Offset of the scroll view from the position the list kept as its origin; the benchmark treats
  // it as growing toward the last record.
  float Moved() const { return sv->transform()->localPosition().y - list->originScrollViewLocalPos.y; }
};

void BM_ListFlingFrame(benchmark::State& state) {
  FlingingList fl;
  RenderPipeline::SetEnabled(false);  // recycling, binding, bar and effects only
  // The furthest offset that still fills the view: 100000 - 600 = 99400.
  const float end = kRecords * kRow - kVisible * kRow;
  float direction = 1;
  auto frame = [&] {
    // The fling turns 3000 units, or 30 rows, before either end: above 96400 it heads back, below
    // 3000 it heads forward. Only the sign of the next flick changes, and that flick waits until
    // the old momentum falls under 800, so the margin leaves room to coast without stopping at an
    // end.
    if (fl.Moved() > end - 3000) direction = -1;
    if (fl.Moved() < 3000) direction = 1;
    // A new flick whenever the last one has slowed down.
    if (std::abs(fl.sv->currentMomentum().y) < 800) fl.sv->Scroll(-6 * direction);
    fl.scene.Step();
  };
  for (int i = 0; i < 300; ++i) frame();  // start-up, then every row has been re-bound
  // Read after the 300 warm-up frames, so building the scene and the first binding of the rows
  // stay out of allocs_per_frame.
  long long allocBefore = gAllocations.load(), frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - allocBefore) / std::max<long long>(1, frames));
  // This is where the list stands at the end, not the distance it travelled: after a turn, an
  // offset of 4500 reports 45 rows.
  state.counters["rows_moved"] = benchmark::Counter(std::abs(fl.Moved()) / kRow);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_ListFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
