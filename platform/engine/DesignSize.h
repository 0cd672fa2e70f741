#pragma once
// The fixed portrait size every screen is laid out in; displays scale it to fit.
namespace engine {
inline constexpr int kDesignWidth = 720;
inline constexpr int kDesignHeight = 1280;
}  // namespace engine
