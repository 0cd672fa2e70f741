/*
 * Fetches the season ranking and shows it as a pinned own row above a scrolling list. Open starts
 * the request, ReadReply checks the answer and stores it in the fields, and FlowStart_LazyInit
 * fills the widgets from those fields. The tab handlers then switch between the two stored lists
 * without another request. BuildList assembles the scroll view, the wrap content and the hidden
 * row template that RankList works with.
 */
#include "game/screens/title/PanelRank.h"

#include <exception>

#include "game/manager/GameManager.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "ui/list/UIWrapContentExtend.h"

namespace {
namespace Make = engine::ui::Make;
constexpr int kWidth = 640, kHeight = 1120;
// Six whole rows: a list at rest cuts no row at its edge.
constexpr int kViewWidth = 560, kViewHeight = 6 * RankItem::kHeight;
constexpr float kViewY = -150;

// The clipping view, its drag background and the wrap content the rows live in.
RankList* BuildList(engine::Transform* frame) {
  using namespace engine::ui;
  engine::GameObject* view = Make::At(Make::Child(frame, "scrollView"), 0, kViewY);
  auto* panel = view->AddComponent<UIPanel>();
  panel->SetDepth(1);
  // Rows scrolled past the edge are cut off by this clip region, which has the same size as the
  // drag background.
  panel->clipping = Clipping::SoftClip;
  panel->baseClipRegion = engine::Vector4(0, 0, kViewWidth, kViewHeight);
  auto* scroll = view->AddComponent<UIScrollView>();
  scroll->movement = UIScrollView::Movement::Vertical;
  scroll->contentPivot = Pivot::Top;
  // Placed in the frame at the view's own position and size, so a drag that starts between rows
  // still moves the list while the background itself stays still.
  UISprite* back = Make::At(Make::Sprite(frame, "dragPanel", "Panel_Inner", {kViewWidth, kViewHeight}), 0, kViewY);
  back->gameObject()->AddComponent<UIDragScrollView>()->scrollView = scroll;
  // The first row's centre half a row inside the top edge.
  engine::GameObject* content = Make::Child(view, "Content", {0, kViewHeight / 2.0f - RankItem::kHeight / 2.0f, 0});
  auto* wrap = content->AddComponent<Korvi::UIWrapContentExtend>();
  wrap->itemSize = RankItem::kHeight;
  auto* list = Make::Child(frame, "RankList")->AddComponent<RankList>();
  list->uiPanel = panel;
  list->scrollView = scroll;
  list->wrapContent = wrap;
  list->dragPanel = back->gameObject();
  // The template is kept under the list object and not under Content, so it is not one of the
  // scrolled rows. It stays inactive because it serves only as the pattern for them.
  engine::GameObject* row = engine::Templates::Instantiate(RankItem::kTemplate, list->transform());
  row->SetActive(false);
  list->itemTemplate = row;
  return list;
}
}  // namespace

PanelRank* PanelRank::Create(engine::Transform* parent) {
  // Must come before BuildList, which instantiates a row from this template.
  RankItem::RegisterTemplate();
  auto* panel = PopupLayout::Create<PanelRank>(parent, "vask_Rank", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@rank.title");
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kWidth / 2 - 50, kHeight / 2 - 50);
  engine::GameObject* mine = Make::At(Make::Child(frame, "widMe"), 0, kHeight / 2.0f - 170);
  panel->widMe = RankItem::Build(*mine);
  panel->widTabs = Make::At(Make::Child(frame, "widTabs"), 0, kHeight / 2.0f - 270);
  // Each entry pairs the panel field with the object name and text key, so one loop body builds
  // and stores both tabs.
  for (auto [field, name, key] : {std::tuple{&panel->btnAround, "btnAround", "@rank.around"},
                                  std::tuple{&panel->btnTop100, "btnTop100", "@rank.top100"}}) {
    // Both tabs in one place: only the one that switches to the other list shows.
    engine::ui::UIButton* tab = Make::Button(panel->widTabs.get(), name, "Button_Blue", {260, 70}, nullptr);
    TitleWidgets::KeyedLabel(tab, "Label", key, 28);
    *field = tab;
  }
  panel->scrollView = BuildList(frame);
  return panel;
}

void PanelRank::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelRank::OnClick_Close);
}

void PanelRank::Open(Action onFinishOpening, Action onClose) {
  FlowStart_FetchData();
  PopupBase::Open(std::move(onFinishOpening), std::move(onClose));
}

void PanelRank::FlowStart_FetchData() {
  engine::Ref<PanelRank> self(this);
  // ReadReply judges the answer, FlowStart_LazyInit follows a good one, and FlowStart is handed
  // over as the way to ask again.
  TitleWidgets::Fetch(
      *this, popupType, GameService::GetRanks, [self](const GameService::Json& body) { return self->ReadReply(body); },
      engine::ui::WeakCall(this, &PanelRank::FlowStart_LazyInit), engine::ui::WeakCall(this, &PanelRank::FlowStart));
}

bool PanelRank::ReadReply(const GameService::Json& body) {
  if (!body.is_object() || !body.contains("me") || !body["me"].is_object()) return false;
  // Either list may be absent, but one that is present must be an array; an explicit null is
  // refused.
  for (const char* key : {"rankTop100", "rankAround"})
    if (body.contains(key) && !body[key].is_array()) return false;
  try {
    // Everything is read into locals first and moved into the fields only when nothing has thrown,
    // so a bad value halfway leaves the old ranking whole.
    const int readTotal = engine::JsonNumberOr<int>(body, "total", 0);
    DRank readMe(body["me"]);
    // An empty optional means the key was absent and the stored list is kept; an engaged one
    // replaces it, even with no rows.
    std::optional<std::vector<DRank>> top, around;
    if (body.contains("rankTop100")) top = DRank::ParseRanks(&body["rankTop100"]).value_or(std::vector<DRank>{});
    if (body.contains("rankAround")) around = DRank::ParseRanks(&body["rankAround"]).value_or(std::vector<DRank>{});
    total = readTotal;
    me = std::move(readMe);
    if (top) rankTop100 = std::move(*top);
    if (around) rankAround = std::move(*around);
    return true;
  } catch (const std::exception&) {
    return false;  // a value of the wrong kind
  }
}

void PanelRank::FlowStart_LazyInit() {
  if (widTabs) widTabs->SetActive(false);
  if (btnAround) engine::ui::EventDelegate::Bind(btnAround->onClick, this, &PanelRank::OnClick_Around);
  if (btnTop100) engine::ui::EventDelegate::Bind(btnTop100->onClick, this, &PanelRank::OnClick_Top100);
  if (widMe) widMe->SetData(std::make_shared<RankItem::Data>(-1, me));
  // A copy, because the list takes over what it is given while the tab handlers still need
  // rankTop100 and rankAround.
  std::vector<DRank> shown = rankTop100;
  // Rank 100 is still covered by the top list and gets no tabs. Rank 101 opens on the surrounding
  // ranks with the top-100 tab showing, unless that list is empty.
  if (me.rank > kTopRanks && !rankAround.empty()) {
    if (widTabs) widTabs->SetActive(true);
    if (btnAround) btnAround->gameObject()->SetActive(false);
    if (btnTop100) btnTop100->gameObject()->SetActive(true);
    shown = rankAround;
  }
  if (scrollView) scrollView->Init(std::move(shown));
}

void PanelRank::OnClick_Close() {
  // The same condition as CanClose, checked here because the button calls the manager directly.
  if (GameService::isBusy()) return;
  GameManager::instance()->ClosePopupWithoutTween(popupType);
}

void PanelRank::OnClick_Around() {
  // The pressed tab gives way to the other one, so the visible tab names the list that is not
  // showing.
  if (btnAround) btnAround->gameObject()->SetActive(false);
  if (btnTop100) btnTop100->gameObject()->SetActive(true);
  if (scrollView) scrollView->SetRanks(rankAround, true);
}

void PanelRank::OnClick_Top100() {
  if (btnAround) btnAround->gameObject()->SetActive(true);
  if (btnTop100) btnTop100->gameObject()->SetActive(false);
  if (scrollView) scrollView->SetRanks(rankTop100, true);
}
