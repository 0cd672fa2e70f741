/*
 * Turns lines of text into injected pointer and key events, engine steps and state queries, and
 * answers each with a line of JSON. Run reads the lines and hands them to Execute, which picks a
 * branch by the first word and calls the helpers above it. Game time passes through Frames, the
 * one place here that calls Engine::Step, so each injected event is followed by at least one frame
 * in which the game can see it. The helpers keep nothing between commands: the camera, UI root,
 * board and managers are looked up again each time, so an answer reflects the moment it was asked
 * for.
 */
#include "app/ControlHook.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"
#include "game/play/TouchChecker.h"
#include "online/auth/AuthService.h"
#include "online/service/GameService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"

namespace ControlHook {
namespace {

using Json = nlohmann::ordered_json;

// The quit request is tested before each step, so fewer than n frames may run; callers are not
// told and carry on with their next event. A count of 0 steps nothing.
void Frames(long n) {
  for (long i = 0; i < n && !engine::Application::quitRequested(); ++i) engine::Engine::Step();
}

// Lines come from outside: a text that is not UTF-8 (a command echoed in an
// error, a file name) is answered with its bad bytes replaced, never thrown.
std::string Reply(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Depth is dropped from the result. With no main camera the world x and y come back unconverted.
engine::Vector2 ScreenOfWorld(engine::Vector3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {world.x, world.y};
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// UI objects sit under the UI root, whose local space is design pixels about the screen's centre.
engine::Vector2 ScreenOfWidget(const engine::GameObject& object) {
  // Looked up by name on every call, so no pointer to the root outlives its scene.
  engine::GameObject* uiRoot = engine::GameObject::Find("UI Root");
  engine::Transform* root = uiRoot ? uiRoot->transform() : nullptr;
  const engine::Vector3 world = object.transform()->position();
  // Anything outside the UI root, such as an object of the board, is placed through the main
  // camera instead.
  if (!root || !object.transform()->IsChildOf(root)) return ScreenOfWorld(world);
  const engine::Vector3 local = root->InverseTransformPoint(world);
  // Moves the origin from the screen's centre to its lower left corner: a widget at local (0, 0)
  // answers half the design width and height, and one at local x -270 lies 270 pixels left of the
  // middle.
  return {engine::kDesignWidth / 2.0f + local.x, engine::kDesignHeight / 2.0f + local.y};
}

// The first active object called `name` with an ancestor called `under` (any when empty):
// widget names such as "btnClose" repeat from popup to popup.
engine::GameObject* FindActive(const std::string& name, const std::string& under) {
  // The order of the search decides which object wins when several match; `under` is the way to
  // tell them apart.
  for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(false)) {
    if (t->gameObject()->name() != name) continue;
    if (under.empty()) return t->gameObject();
    // The walk starts at the parent, so an object is not its own ancestor, and it climbs to the
    // top, so `under` may be any number of levels above.
    for (engine::Transform* up = t->parent(); up; up = up->parent())
      if (up->gameObject()->name() == under) return t->gameObject();
  }
  // Execute turns this into {"found": false}, which is a normal answer and not an error.
  return nullptr;
}

// With no current board this gives a JSON null, so the "board" key of State is still there. A
// board without blocks gives an empty "blocks" array instead.
Json BoardState() {
  const Board* board = GameControllerBase::CurrentBoard();
  if (!board) return nullptr;
  const float cell = GameControllerBase::CellSize();
  // Subtracting the projected world origin cancels the camera's offset and leaves the width of a
  // cell alone: if the origin lands at x 360 and a point one cell to the right at 460, cellPixels
  // is 100.
  const engine::Vector2 origin = ScreenOfWorld({0, 0, 0});
  Json out = {{"cellPixels", ScreenOfWorld({cell, 0, 0}).x - origin.x},
              {"touch", TouchChecker::turnOn},
              {"cleared", GameControllerBase::IsCleared()},
              {"blocks", Json::array()}};
  for (const Block& b : board->Blocks()) {
    // The centre of the block's first cell, where a finger takes it.
    const engine::Vector3 p = GameControllerBase::GetBlockPosition(b);
    // The position is taken as the cell's top left corner and y grows upwards, hence plus half a
    // cell in x and minus half in y: with a cell of 1, a block at (2, 3) is touched at (2.5, 2.5)
    // in world units before the projection. The resulting x and y can be fed straight back to
    // "drag".
    const engine::Vector2 at = ScreenOfWorld({p.x + cell / 2, p.y - cell / 2, 0});
    out["blocks"].push_back({{"row", b.Row()},
                             {"col", b.Column()},
                             {"length", b.Length()},
                             {"horizontal", b.IsHorizontal()},
                             {"type", static_cast<int>(b.BlockType())},
                             {"x", at.x},
                             {"y", at.y}});
  }
  return out;
}

// Works before the game is fully up: without a manager the scene is "", the popups are an empty
// array and blocked is false. The ordered JSON type keeps the keys in the order they are assigned
// here.
Json State() {
  Json out;
  GameManager* manager = GameManager::instance();
  out["scene"] = manager ? std::string(Korvi::ToString(manager->GetCurSceneType())) : "";
  Json popups = Json::array();
  if (manager && manager->popupControl)
    for (Korvi::PopupType type : manager->popupControl->openPopups)
      popups.push_back(std::string(Korvi::ToString(type)));
  out["popups"] = popups;
  out["blocked"] = manager && manager->IsBlocked();
  out["busy"] = GameService::isBusy();  // a backend call in flight: the screens ignore buttons
  // The existence test comes before instance(), and without the data the "balances" key is left
  // out altogether, so a reader can tell "not loaded" from balances of zero.
  if (GameData::IsExistInstance()) {
    const GameData& data = GameData::instance();
    out["balances"] = {{"coin", data.GetCoin()},
                       {"ruby", data.GetRuby()},
                       {"hint", data.GetHint()},
                       {"tket", data.GetItemTket()},
                       {"life", data.GetLife()}};
  }
  out["level"] = GlobalData::CurLevelID;
  out["stage"] = GlobalData::CurPuzzleID;
  // With no player id the answer is an empty string, so the key keeps its string type.
  out["player"] = AuthService::playerId().value_or("");
  out["settings"] = {{"bgm", UserStorage::Bgm()},
                     {"sfx", UserStorage::SFX()},
                     {"taptic", UserStorage::Taptic()},
                     {"language", UserStorage::Language()}};
  out["cats"] = UserStorage::GetMyCatIds();
  out["curCat"] = UserStorage::CurPlayer();
  out["board"] = BoardState();
  return out;
}

// Press and release get a frame each, so the game steps once with the finger down before it is
// lifted; the second frame lets the release take effect before the command is answered.
void Tap(engine::Vector2 at) {
  engine::Input::InjectPointerDown(at);
  Frames(1);
  engine::Input::InjectPointerUp(at);
  Frames(1);
}

// Needs steps of at least 1, which Execute checks. The whole gesture takes steps + 10 frames
// unless a quit is requested: one for the press, one for each move, eight at rest and one for the
// release.
void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
  engine::Input::InjectPointerDown(from);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to exactly 1, so the last move lands on `to`: from x 100 to 300 in 4 steps
    // the finger goes to 150, 200, 250 and 300. The start is left out because the press already
    // put the finger there.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::Input::InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frames(1);
  }
  Frames(8);  // at rest before the release, so that the block lands where the finger is
  engine::Input::InjectPointerUp(to);
  Frames(1);
}

// Goes through Reply, so text echoed from a command gets the same replacement of bad bytes.
std::string Error(const std::string& text) { return Reply({{"error", text}}); }

}  // namespace

// Words are split at white space and those beyond what a command reads are ignored: "tap 10 20 99"
// taps at (10, 20). `quit` is only ever set to true here, so the caller must start it at false.
std::string Execute(const std::string& line, bool& quit) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  // Stays the answer of the commands that only act; find, state and stars replace it with their
  // own.
  Json answer = {{"ok", true}};
  if (command == "frames") {
    long n = -1;
    // A missing word, a text that is no number and a number too large for a long all fail the
    // extraction and end here, before any frame has run.
    if (!(words >> n) || n < 0 || n > kMaxFrames)
      return Error("frames wants a count from 0 to " + std::to_string(kMaxFrames));
    Frames(n);
  } else if (command == "tap") {
    float x = 0, y = 0;
    if (!(words >> x >> y)) return Error("tap wants x y");
    Tap({x, y});
  } else if (command == "drag") {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int steps = 0;
    // The lower bound keeps Drag from dividing by zero, and the test comes before the press, so a
    // refused drag leaves no finger down.
    if (!(words >> x1 >> y1 >> x2 >> y2 >> steps) || steps < 1 || steps > kMaxFrames)
      return Error("drag wants x1 y1 x2 y2 steps");
    Drag({x1, y1}, {x2, y2}, steps);
  } else if (command == "key") {
    std::string key;
    if (!(words >> key) || key != "escape") return Error("key knows only escape");
    // Pressed and released in separate frames, as in Tap, so that the game steps once with the key
    // held.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
  } else if (command == "shot") {
    std::string path;
    if (!(words >> path)) return Error("shot wants a file");
    if (!engine::RenderPipeline::CaptureScreenshot(path)) return Error("cannot write " + path);
  } else if (command == "find") {
    // Both are single words, since extraction stops at white space: "find UI Root" looks for an
    // object "UI" inside one called "Root".
    std::string name, under;
    if (!(words >> name)) return Error("find wants a name");
    // May fail without harm: `under` then stays empty, and FindActive accepts the first object of
    // that name.
    words >> under;
    engine::GameObject* object = FindActive(name, under);
    if (!object) return Reply({{"found", false}});
    const engine::Vector2 at = ScreenOfWidget(*object);
    answer = {{"found", true}, {"x", at.x}, {"y", at.y}};
  } else if (command == "state") {
    answer = State();
  } else if (command == "stars") {
    int level = 0, stage = 0;
    if (!(words >> level >> stage)) return Error("stars wants level stage");
    TableStage* stages = TableStage::instance();
    // The table may not exist yet early in a run; the test can step some frames and ask again.
    if (!stages) return Error("no stage table yet");
    answer = {{"stars", stages->GetStarNum(level, stage)}, {"cleared", stages->IsCleared(level, stage)}};
  } else if (command == "quit") {
    // Only raises the flag. The command is still answered with ok, and Run writes that answer
    // before its loop ends.
    quit = true;
  } else {
    return Error("unknown command '" + command + "'");
  }
  return Reply(answer);
}

void Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  // Both quit tests stand before getline, so that after a quit the loop ends at once and does not
  // wait for another line of input.
  while (!quit && !engine::Application::quitRequested() && std::getline(in, line)) {
    // An empty line gets no answer at all, so a sender must not wait for one. A line of blanks
    // does reach Execute and is answered as an unknown command ''.
    if (line.empty()) continue;
    std::string answer;
    // A standard exception thrown by a command becomes its answer, which keeps one answer for each
    // command and lets the loop go on. Frames already stepped by then are not undone.
    try {
      answer = Execute(line, quit);
    } catch (const std::exception& e) {
      answer = Error(std::string("the command failed: ") + e.what());
    }
    // std::endl also flushes; without it the answer could sit in the buffer while the other
    // process waits for it and sends nothing more.
    out << answer << std::endl;
  }
}

}  // namespace ControlHook
