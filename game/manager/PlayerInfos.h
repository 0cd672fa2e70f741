#pragma once
// PlayerInfos: the lobby's source of cat templates. Templates are registered
// by resource path (see game/art/CatTemplates.h), so a "loaded template" is
// that path; this component only names it and seeds the random generator.

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

class PlayerInfos : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateFormat = "Cat/Cat_{0:D3}";

  /// Seeds the engine's random generator with the current UTC time's ticks
  /// (their low 32 bits), so that every run draws its cats differently.
  void Init();

  /// The template path of cat `id` ("Cat/Cat_007"), or nullopt when no such
  /// template is registered.
  static std::optional<std::string> GetPlayerTemplate(int id);
};
