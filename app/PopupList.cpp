#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/screens/cats/PanelProfile.h"

namespace LobbyPopups {

const std::vector<Entry>& All() {
  // The screens add their popups here.
  static const std::vector<Entry> entries = {
      {Korvi::PopupType::adLoading,
       [](engine::Transform* parent) -> PopupBase* { return PanelAdLoading::Create(parent); }},
      {Korvi::PopupType::profile,
       [](engine::Transform* parent) -> PopupBase* { return PanelProfile::Create(parent); }},
  };
  return entries;
}

}  // namespace LobbyPopups
