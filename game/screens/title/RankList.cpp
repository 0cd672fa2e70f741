#include "game/screens/title/RankList.h"

#include "foundation/text/CompositeFormat.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/ShopLayout.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIScrollView.h"

namespace {
namespace Make = engine::ui::Make;
constexpr engine::Vector2Int kRow{540, 90};
constexpr float kNickLeft = -125;
constexpr int kNickWidth = 215;
}  // namespace

void RankItem::RegisterTemplate() {
  if (!engine::Templates::Exists(kTemplate))
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root); });
}

RankItem* RankItem::Build(engine::GameObject& root) {
  auto* row = root.AddComponent<RankItem>();
  engine::ui::UISprite* other = Make::Sprite(&root, "widOther", "Panel_Inner", kRow);
  engine::ui::UISprite* me = Make::Sprite(&root, "widMe", "Button_Orange", kRow);
  // Drags that start on a row scroll the list.
  other->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
  me->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
  row->widOther = other->gameObject();
  row->widMe = me->gameObject();
  row->lblRank = Make::At(Make::Label(&root, "lblRank", "", 34), -225, 0);
  row->sprCountry = Make::At(Make::Sprite(&root, "sprCountry", "Fill_White", {36, 24}), -165, 0);
  // No flag art ships and nothing sets the flag: its blank placeholder stays out of sight.
  row->sprCountry->gameObject()->SetActive(false);
  row->texProfile = Make::At(Make::Sprite(&root, "texProfile", "Star", {48, 48}), -160, 0)->gameObject();
  // The name has the place between the picture and the score, whatever its length.
  row->lblNick = Make::At(TitleWidgets::NameLabel(&root, "lblNick", 28, kNickWidth), kNickLeft, 12);
  row->widLevel = Make::At(Make::Child(&root, "widLevel"), kNickLeft, -22);
  row->lblScore = Make::At(Make::Label(&root, "lblScore", "", 28), 140, 0);
  row->widReward = ShopLayout::Reward(root.transform(), "widReward", 230, 0, 40, 22);
  return row;
}

void RankItem::SetData(std::shared_ptr<DataBase> record) {
  ScrollViewItemBase::SetData(record);
  realData = std::dynamic_pointer_cast<Data>(record);
  if (!realData) return;
  const DRank& user = realData->user;
  if (lblRank) lblRank->SetText(user.rank > 0 ? Korvi::Format("{0}", user.rank) : "-");
  if (widMe) widMe->SetActive(user.me);
  // Dark ink on the light rows, white on the player's own coloured one.
  for (engine::ui::UILabel* label : {lblRank.get(), lblNick.get(), lblScore.get()})
    if (label) label->color = user.me ? engine::Color(1, 1, 1, 1) : ScreenText::kInk;
  if (widOther) widOther->SetActive(!user.me);
  TitleWidgets::SetName(lblNick.get(), user.nick);
  // seam: WidgetUnitProduct::SetInfo(user.level) once the unit widget lands (it shows nothing of the level).
  if (lblScore) lblScore->SetText(Korvi::Format("{0}", user.score));
  if (widReward) widReward->gameObject()->SetActive(user.reward.has_value());
  if (widReward && user.reward) widReward->SetInfo(user.reward->ToChestProduct());
}

int RankList::IndexOfMe(const std::vector<DRank>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].me) return static_cast<int>(i);
  return 0;
}

std::shared_ptr<RankList::DataList> RankList::GetRankDataList() const {
  auto out = std::make_shared<DataList>();
  for (std::size_t i = 0; i < ranks.size(); ++i)
    out->push_back(std::make_shared<RankItem::Data>(static_cast<int>(i), ranks[i]));
  return out;
}

void RankList::Init(std::vector<DRank> list) {
  started = false;
  ranks = std::move(list);
  // From the top: a list shorter than the view does not move, and would
  // otherwise keep the last opening's offset. Only a list started before has
  // recorded the place to go back to; before that the view stands at it.
  if (scrollView && itemDataList) ResetPosition();
  Config cfg;
  cfg.itemTemplateRef = itemTemplate;
  cfg.initialFocusType = InitialFocusType::DirectMove;
  cfg.dataIndex = IndexOfMe(ranks);
  ScrollViewListBase::Init(GetRankDataList(), cfg);
}

void RankList::SetRanks(std::vector<DRank> list, bool focusMe) {
  ranks = std::move(list);
  SetDataList(GetRankDataList(), true);
  if (focusMe) FocusItem(IndexOfMe(ranks), true);
}

void RankList::OnFocusItem(Korvi::ScrollViewItemBase* item) {
  if (!item) return;
  auto data = std::dynamic_pointer_cast<RankItem::Data>(item->data);
  if (!data || data->dataId == curFocusDataId) return;
  curFocusDataId = data->dataId;
  if (!started && onInitialize) onInitialize(*data);
  if (onFocus) onFocus(*data);
}
