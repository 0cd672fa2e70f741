// Every text of every screen, in each language of the table, as a player
// sees it: the screens are opened on the local backend's data and drawn, and
// every label that shows must (1) show the table's text of the chosen
// language (never a key, never another language's text, no letter drawn as
// the box of a missing glyph), (2) lie inside the button it captions, the
// frame of its popup and the screen, and (3) stand out from what is drawn
// behind it by a contrast of at least 3:1 on the drawn frame. Then a language
// picked by touches in the options re-texts the open screens at once.
//
// A failure names the screen, the label's object path and the languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PopupList.h"
#include "game/play/TutorialBase.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/title/PanelLanguage.h"
#include "game/screens/title/PanelOption.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITweener.h"
#include "shell/run/G.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/app/GlyphChecks.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using glyphcheck::CodePoints;
using Korvi::PopupType;
using Korvi::SceneType;
namespace ui = engine::ui;

bool HasLetters(const std::string& text) {
  bool inPlaceholder = false;
  for (unsigned char ch : text) {
    if (ch == '{') inPlaceholder = true;
    if (!inPlaceholder && (std::isalpha(ch) || ch >= 0x80)) return true;
    if (ch == '}') inPlaceholder = false;
  }
  return false;
}

/// The localisation table read from its file: which language each text is in.
class TableTexts {
 public:
  TableTexts() {
    const std::string path = std::string(CUSHION_ASSETS_DIR_DEFAULT) + "/Resources/Localization.csv";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = ui::Localization::ParseCsv(text.str());
    if (rows.empty()) return;
    languages = std::vector<std::string>(rows[0].begin() + 1, rows[0].end());
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (rows[r].empty() || rows[r][0].empty()) continue;
      keys.insert(rows[r][0]);
      for (std::size_t c = 1; c < rows[r].size() && c <= languages.size(); ++c) {
        const std::string& cell = rows[r][c];
        if (!HasLetters(cell)) continue;
        if (cell.find('{') == std::string::npos)
          exact_[cell].insert(languages[c - 1]);
        else
          formats_.push_back({Pieces(cell), languages[c - 1]});
      }
    }
  }

  /// The languages whose table has `text` (a text, or a format filled in).
  std::set<std::string> LanguagesOf(const std::string& text) const {
    std::set<std::string> found;
    if (auto it = exact_.find(text); it != exact_.end()) found = it->second;
    for (const Format& f : formats_)
      if (Matches(f.pieces, text)) found.insert(f.language);
    return found;
  }

  std::vector<std::string> languages;
  std::set<std::string> keys;

 private:
  struct Format {
    std::vector<std::string> pieces;  // the literal text between the placeholders
    std::string language;
  };
  static std::vector<std::string> Pieces(const std::string& format) {
    std::vector<std::string> pieces(1);
    bool inPlaceholder = false;
    for (char ch : format) {
      if (ch == '{') {
        inPlaceholder = true;
        pieces.emplace_back();
      } else if (ch == '}') {
        inPlaceholder = false;
      } else if (!inPlaceholder) {
        pieces.back() += ch;
      }
    }
    return pieces;
  }
  static bool Matches(const std::vector<std::string>& pieces, const std::string& text) {
    std::string letters;
    for (const std::string& p : pieces) letters += p;
    if (!HasLetters(letters)) return false;
    if (text.compare(0, pieces.front().size(), pieces.front()) != 0) return false;
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
      at = text.find(pieces[i], at);
      if (at == std::string::npos) return false;
      at += pieces[i].size();
    }
    const std::string& last = pieces.back();
    return pieces.size() == 1
               ? at == text.size()
               : text.size() >= at + last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
  }
  std::map<std::string, std::set<std::string>> exact_;
  std::vector<Format> formats_;
};

/// Whether a font draws a letter as a glyph of its own, not as the box of a missing one.
class Glyphs {
 public:
  bool Has(const engine::Font& font, char32_t c) {
    const auto key = std::make_pair(&font, c);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    auto missing = missing_.find(&font);
    if (missing == missing_.end())
      missing = missing_.emplace(&font, glyphcheck::Glyph(font, 0x0378)).first;  // unassigned
    return known_[key] = glyphcheck::Glyph(font, c) != missing->second;
  }

 private:
  std::map<std::pair<const engine::Font*, char32_t>, bool> known_;
  std::map<const engine::Font*, std::vector<std::uint8_t>> missing_;
};

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return right <= left || top <= bottom; }
  bool Inside(const Box& outer, float slack = 2) const {
    return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
           top <= outer.top + slack;
  }
  Box Intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
  }
};
const Box kScreen{0, 0, static_cast<float>(engine::kDesignWidth), static_cast<float>(engine::kDesignHeight)};

/// Points of a transform's local space on the design screen (origin bottom left, as the captured frame).
Box ToScreen(const engine::Transform* t, float l, float b, float r, float tp) {
  const std::array corners{t->TransformPoint(engine::Vector3(l, b, 0)), t->TransformPoint(engine::Vector3(r, tp, 0))};
  const layoutcheck::Box box = layoutcheck::CornersBox(corners, t);
  return {box.left, box.bottom, box.right, box.top};
}

Box WidgetBox(const ui::UIWidget* w) {
  const engine::Vector4 d = w->drawingDimensions();
  return ToScreen(w->transform(), d.x, d.y, d.z, d.w);
}

/// Where the label's text is drawn, as UILabel::OnDraw places it.
Box TextBox(ui::UILabel* label) {
  const engine::Vector2 size = label->printedSize();
  const engine::Vector4 d = label->drawingDimensions();
  const float px = label->pivotOffset().x, py = label->pivotOffset().y;
  const ui::LabelAlignment a = label->alignment;
  const bool centre =
      a == ui::LabelAlignment::Center || (a == ui::LabelAlignment::Automatic && px >= 0.25f && px <= 0.75f);
  const bool right = a == ui::LabelAlignment::Right || (a == ui::LabelAlignment::Automatic && px > 0.75f);
  float x = d.x;
  if (centre) x = std::floor((d.x + d.z - size.x) / 2);
  if (right) x = d.z - size.x;
  const float y = py > 0.75f ? d.w - size.y : py < 0.25f ? d.y : std::floor((d.y + d.w - size.y) / 2);
  return ToScreen(label->transform(), x, y, x + size.x, y + size.y);
}

/// The part of the screen that the clipping panels above `t` show.
Box ClipOf(const engine::Transform* t) {
  Box clip = kScreen;
  for (const engine::Transform* p = t; p; p = p->parent())
    if (const auto* panel = p->GetComponent<ui::UIPanel>(); panel && panel->hasClipping()) {
      const engine::Vector4 r = panel->finalClipRegion();
      clip = clip.Intersect(ToScreen(p, r.x - r.z / 2, r.y - r.w / 2, r.x + r.z / 2, r.y + r.w / 2));
    }
  return clip;
}

std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

/// Relative luminance of an sRGB colour.
double Luminance(engine::Color32 c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

/// Faults found, each once per screen and label, with the languages it shows in.
class Findings {
 public:
  void Add(const std::string& screen, const std::string& path, const std::string& fault, const std::string& language) {
    found_[screen + " " + path + ": " + fault].insert(language);
  }
  void Report() const {
    for (const auto& [what, languages] : found_) {
      std::string list;
      for (const std::string& l : languages) list += (list.empty() ? "" : ",") + l;
      ADD_FAILURE() << what << " [" << list << "]";
    }
  }
  std::size_t size() const { return found_.size(); }

 private:
  std::map<std::string, std::set<std::string>> found_;
};

class ReadableTextsTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }

  /// Checks every label that shows under `roots` (all active scene roots when empty); with
  /// `textsOnly`, only their texts (the screens under a popup are partly covered by it).
  void CheckLabels(const std::string& screen, std::vector<engine::GameObject*> roots, bool textsOnly = false) {
    if (roots.empty()) roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    const std::string language = ui::Localization::language();
    std::vector<ui::UILabel*> labels;
    for (engine::GameObject* root : roots) {
      if (!root || !root->activeInHierarchy()) continue;
      for (ui::UILabel* label : root->GetComponentsInChildren<ui::UILabel>())
        if (label->isVisible() && !label->text().empty() && label->color.a > 0.05f) labels.push_back(label);
    }
    // The frame with the labels and without them: what changes is each label's text.
    engine::RenderPipeline::RenderFrame();
    const auto with = engine::RenderPipeline::CaptureScreen();
    for (ui::UILabel* label : labels) label->SetEnabled(false);
    engine::RenderPipeline::RenderFrame();
    const auto without = engine::RenderPipeline::CaptureScreen();
    for (ui::UILabel* label : labels) label->SetEnabled(true);
    engine::RenderPipeline::RenderFrame();

    for (ui::UILabel* label : labels) {
      const std::string path = PathOf(label->gameObject());
      auto fault = [&](const std::string& what) { findings.Add(screen, path, what, language); };
      CheckText(label, fault, language);
      if (textsOnly) continue;

      const Box box = TextBox(label);
      const Box shown = box.Intersect(ClipOf(label->transform()));
      if (shown.Empty()) continue;  // scrolled out of its list
      if (label->overflowMethod != ui::Overflow::ResizeFreely && !box.Inside(WidgetBox(label)))
        fault("drawn outside its own box");
      const Ink ink = InkOf(*with, *without, shown);
      if (ink.pixels.empty()) {
        fault("is not seen at all (its colour is that of what lies behind it)");
        continue;
      }
      // Where its letters are drawn: a line's box is taller than most of its letters.
      const Box& text = ink.box;
      if (!box.Inside(kScreen)) fault("drawn outside the screen");
      for (const engine::Transform* p = label->transform()->parent(); p; p = p->parent()) {
        if (p->GetComponent<ui::UIButton>()) {
          // A caption set on the button keeps inside it; one set beside it (under a round icon) does not.
          const auto* w = p->GetComponent<ui::UIWidget>();
          const Box button = w ? WidgetBox(w) : Box{};
          const Box self = ToScreen(label->transform(), 0, 0, 0, 0);
          if (w && self.Inside(button, 0) && !text.Inside(button))
            fault("drawn outside its button " + p->gameObject()->name());
          break;
        }
        if (p->gameObject()->name() == "Frame" && p->GetComponent<ui::UISprite>()) {
          if (!text.Inside(WidgetBox(p->GetComponent<ui::UIWidget>()))) fault("drawn outside its popup's frame");
          break;
        }
      }
      CheckContrast(ink, fault);
    }
  }

  /// (1): the table's text in `language`, in glyphs of the label's font.
  template <class Fault>
  void CheckText(ui::UILabel* label, Fault fault, const std::string& language) {
    const std::string& shown = label->text();
    if ((shown.front() == '@' && shown.find(' ') == std::string::npos) ||
        (table.keys.count(shown) && ui::Localization::Get(shown) != shown))
      fault("shows the key \"" + shown + "\"");
    const std::set<std::string> in = table.LanguagesOf(shown);
    if (!in.empty() && !in.count(language)) fault("shows the " + *in.begin() + " text \"" + shown + "\"");
    label->ProcessText();
    const engine::Font* font = label->font ? label->font->Resolve() : nullptr;
    if (!font) return;
    for (char32_t c : CodePoints(shown))
      if (c > ' ' && c != 0x3000 && !glyphs.Has(*font, c)) {
        fault("has no glyph for U+" + Hex(c) + " in " + font->name);
        break;
      }
  }

  /// The pixels of `box` that the labels' drawing changes: a label's letters.
  struct Ink {
    struct Pixel {
      double text, behind, change;
    };
    std::vector<Pixel> pixels;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
  };
  static Ink InkOf(const engine::Texture2D& with, const engine::Texture2D& without, const Box& box) {
    Ink ink;
    for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(with.height(), static_cast<int>(box.top)); ++y)
      for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(with.width(), static_cast<int>(box.right));
           ++x) {
        const engine::Color32 a = with.GetPixel32(x, y), b = without.GetPixel32(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
        ink.pixels.push_back({Luminance(a), Luminance(b), std::abs(Luminance(a) - Luminance(b))});
        ink.box = {std::min(ink.box.left, static_cast<float>(x)), std::min(ink.box.bottom, static_cast<float>(y)),
                   std::max(ink.box.right, x + 1.0f), std::max(ink.box.top, y + 1.0f)};
      }
    return ink;
  }

  /// (3): the text's own pixels against what is drawn behind them.
  template <class Fault>
  static void CheckContrast(Ink ink, Fault fault) {
    // The core of the letters: the pixels the text changes most, not their soft edges.
    std::vector<Ink::Pixel>& changed = ink.pixels;
    std::sort(changed.begin(), changed.end(),
              [](const Ink::Pixel& a, const Ink::Pixel& b) { return a.change > b.change; });
    changed.resize(std::max<std::size_t>(1, changed.size() / 3));
    std::vector<double> text, behind;
    for (const Ink::Pixel& p : changed) text.push_back(p.text), behind.push_back(p.behind);
    std::nth_element(text.begin(), text.begin() + text.size() / 2, text.end());
    std::nth_element(behind.begin(), behind.begin() + behind.size() / 2, behind.end());
    const double t = text[text.size() / 2], b = behind[behind.size() / 2];
    const double ratio = (std::max(t, b) + 0.05) / (std::min(t, b) + 0.05);
    if (ratio < 3) {
      std::ostringstream what;
      what.precision(2);
      what << "contrast " << ratio << ":1 with what lies behind it";
      fault(what.str());
    }
  }

  static std::string Hex(char32_t c) {
    std::ostringstream s;
    s << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
  }

  /// The language as the language popup applies it.
  static void Apply(const std::string& code) {
    UserStorage::SetLanguage(code);
    G::SetupFonts(code);
  }

  /// Whether something is on its way in or out (a tween played once), so not yet where it shows.
  static bool Moving() {
    for (ui::UITweener* t : engine::Object::FindObjectsOfType<ui::UITweener>())
      if (t->isActiveAndEnabled() && t->style == ui::UITweener::Style::Once) return true;
    return false;
  }

  /// Lets fetching popups hear from the backend, and what they show settle.
  void Settle() {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 300);
    StepFrames(10);
  }

  void CloseEveryPopup() {
    for (int i = 0; i < 10 && Top() != PopupType::none; ++i) {
      Manager()->ClosePopupWithoutTween(Top());
      StepFrames(2);
    }
  }

  /// The clear popup of the first stage over the game view, as the game controller opens it.
  PanelClear* OpenClear() {
    auto* clear = Manager()->Open<PanelClear>(PopupType::clear);
    if (clear) clear->Set(12, 2, 2, Korvi::GameClearResult::great, false, nullptr, nullptr, nullptr, nullptr);
    return clear;
  }

  /// The game view on a stage of the first level, whose tutorial overlay shows first.
  void EnterGame() {
    GlobalData::CurLevelID = 1;
    GlobalData::CurPuzzleID = 2;
    Manager()->ChangeTo(SceneType::Game);
    StepSeconds(1);
    Settle();
  }
  /// The tutorial overlays that show.
  static std::vector<TutorialBase*> Tutorials() {
    std::vector<TutorialBase*> shown;
    for (TutorialBase* t : engine::Object::FindObjectsOfType<TutorialBase>())
      if (t->gameObject()->activeInHierarchy()) shown.push_back(t);
    return shown;
  }
  /// Closes the tutorial overlays by their close buttons, as a player does.
  void CloseTutorials() {
    for (TutorialBase* t : Tutorials())
      if (t->btnClose) Tap(t->btnClose.get());
    StepSeconds(0.5);
  }

  TableTexts table;
  Glyphs glyphs;
  Findings findings;
};

// Each screen is opened once and checked in every language in turn: the
// language changes under the open screen, as the options popup changes it.
TEST_F(ReadableTextsTest, EveryScreenShowsItsTextsReadablyInEveryLanguage) {
  ASSERT_EQ(table.languages.size(), 8u);
  GameManager* manager = Manager();
  auto inEveryLanguage = [&](const std::string& screen,
                             const std::function<std::vector<engine::GameObject*>()>& roots) {
    for (const std::string& language : table.languages) {
      Apply(language);
      StepFrames(2);
      Pump([] { return !Moving(); }, 120);
      CheckLabels(screen, roots());
      SaveFrame("texts-" + screen + "-" + language);
    }
  };
  auto wholeScreen = [] { return std::vector<engine::GameObject*>{}; };
  for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage}) {
    manager->ChangeTo(view);
    StepSeconds(1);
    Settle();
    inEveryLanguage("view " + std::string(Korvi::ToString(view)), wholeScreen);
  }
  EnterGame();
  inEveryLanguage("the game view's tutorial", [] {
    std::vector<engine::GameObject*> roots;
    for (TutorialBase* t : Tutorials()) roots.push_back(t->gameObject());
    return roots;
  });
  CloseTutorials();
  inEveryLanguage("view Game", wholeScreen);
  if (PanelClear* clear = OpenClear()) {
    StepSeconds(3);
    inEveryLanguage("popup clear", [clear] { return std::vector<engine::GameObject*>{clear->gameObject()}; });
  }
  CloseEveryPopup();
  manager->ChangeTo(SceneType::title);
  StepSeconds(1);
  Settle();
  for (const LobbyPopups::Entry& entry : LobbyPopups::All()) {
    if (entry.type == PopupType::clear || !manager->OpenPopup(entry.type)) continue;
    StepSeconds(0.3);
    Settle();
    // A popup may have opened another over it (an error, a sign-in step): the top one is what shows.
    const PopupType top = Top();
    if (PopupBase* shown = manager->GetOpeningPopup(top))
      inEveryLanguage("popup " + std::string(Korvi::ToString(top)),
                      [shown] { return std::vector<engine::GameObject*>{shown->gameObject()}; });
    CloseEveryPopup();
  }
  findings.Report();
}

TEST_F(ReadableTextsTest, ALanguagePickedInTheOptionsReachesEveryOpenScreenAtOnce) {
  // The lobby.
  Tap(Title()->btnOption.get());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::option); }, 120));
  StepSeconds(1);
  auto* option = dynamic_cast<PanelOption*>(Manager()->GetOpeningPopup(PopupType::option));
  ASSERT_NE(option, nullptr);
  PickLanguage(option, "ja");
  CheckLabels("the lobby with the options", {}, true);
  SaveFrame("switch-ja-lobby");
  Tap(option->btnPrev.get());
  StepSeconds(1);
  CheckLabels("the lobby", {});

  // The game view with its clear popup, and the options over them.
  EnterGame();
  CloseTutorials();
  PanelClear* clear = OpenClear();
  ASSERT_NE(clear, nullptr);
  StepSeconds(3);
  option = Manager()->Open<PanelOption>(PopupType::option);
  ASSERT_NE(option, nullptr);
  StepSeconds(1);
  for (const char* code : {"ru", "th"}) {
    SCOPED_TRACE(code);
    PickLanguage(option, code);
    ASSERT_EQ(UserStorage::Language(), code);
    CheckLabels(std::string("the game view, its clear popup and the options after picking ") + code, {}, true);
    CheckLabels(std::string("the options after picking ") + code, {option->gameObject()});
    SaveFrame(std::string("switch-") + code + "-game");
  }
  Tap(option->btnPrev.get());
  StepSeconds(1);
  ASSERT_TRUE(IsOpen(PopupType::clear));
  CheckLabels("the game view and its clear popup after the options closed", {}, true);
  CheckLabels("the clear popup after the options closed", {clear->gameObject()});
  findings.Report();
}

}  // namespace
