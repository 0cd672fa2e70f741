/*
 * Turns the screen's shape and the banner state into one local y: enabling asks the banner
 * question, CalcOffset rebuilds the span from extraSpan, and the banner height is added after
 * that.
 */
#include "ui/widgets/UISpan.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "shell/run/G.h"

namespace Korvi {

void UISpan::InstallBannerQuestion() {
  G::hooks().setBannerQuestion = [](std::function<bool()> question) { hasBanner = std::move(question); };
}

void UISpan::ReadOrigin() {
  if (std::isnan(originY)) originY = transform()->localPosition().y;
}

void UISpan::OnEnable() {
  ReadOrigin();
  Apply();
}

// An empty hasBanner counts as no banner.
void UISpan::Apply() { Apply(isBannerLocation && hasBanner && hasBanner()); }

void UISpan::Apply(bool banner) {
  enabledBanner = banner;
  CalcOffset();
  if (isBannerLocation && enabledBanner) offsetY += AD_BANNER.For(type);
  float y = type == SpanType::top ? originY - offsetY : originY + offsetY;
  transform()->SetLocalPosition({0, y, 0});
}

void UISpan::CalcOffset() {
  ReadOrigin();
  offsetY = extraSpan;
  float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  // A 1080 by 2400 screen gives about 2.22 and counts as tall; exactly 2 does not.
  if (ratio > 2) offsetY += DEVICE_GALAXY_8.For(type) + aosWideExtraSpan;
}

}  // namespace Korvi
