#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/play/PanelHint.h"

namespace LobbyPopups {

const std::vector<Entry>& All() {
  // The screens add their popups here.
  static const std::vector<Entry> entries = {
      {Korvi::PopupType::adLoading,
       [](engine::Transform* parent) -> PopupBase* { return PanelAdLoading::Create(parent); }},
      {Korvi::PopupType::hint, [](engine::Transform* parent) -> PopupBase* { return PanelHint::Create(parent); }},
  };
  return entries;
}

}  // namespace LobbyPopups
