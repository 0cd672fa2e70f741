#pragma once
// The program's one composition root: everything that joins the layers.
//
// The lower layers declare hooks for the layers above them (engine::Hook, and
// a few plain seams); nothing else in the program installs them. The order,
// bottom layer first, is the order of InstallEverything in Startup.cpp:
//   1. the desktop's services of the platform (engine::DesktopServices: URL
//      opener and clipboard; the animation clips and sounds; deep links)
//   2. the foundation (table loader, exception recorder)
//   3. the framework (level table, the haptics' question whether a controller
//      is used)
//   4. the puzzle core (current board, travel-level questions)
//   5. the player state (the process set-up's analytics and crash hooks, no-ads)
//   6. the backend client (the game's host, records and synchronised save, its
//      settings, the sign-in's analytics check and account prompt)
//   7. the UI toolkit (TimeUtil's display texts through Localization2, the
//      banner question, counting labels), then its toast and panel-navigation
//      templates
//   8. the game's templates (cats and their screens, blocks, coins, boards and
//      the list rows)
//   9. the process-wide set-up, G::InitEngineSetting, which runs the hooks of
//      step 5; the splash calls it again, which then does nothing.
// The language and its fonts are the splash's.
// Seams that already have a working default of their own (clocks, random
// sources, the locale source, asset providers, haptics) are for tests, not
// hooks, and stay as they are.

#include <string>
#include <vector>

namespace Startup {

/// Before the engine starts: hands a link argument to a game that already
/// runs. True: this launch should end.
bool HandOffLink(int argc, char** argv);

/// After engine::Engine::Start and engine::ui::UIToolkit::Install: installs
/// every hook in the order above and starts listening for deep links.
/// `headless`: no window, so the clipboard stays in memory.
void InstallEverything(bool headless);

/// After InstallEverything: registers the splash scenes and the lobby and
/// loads the first scene; the splash then leads to "WB_Lobby".
void LoadFirstScene();

/// Stops what InstallEverything started that outlives a frame (the deep-link listener).
void Shutdown();

/// The hooks left empty (names as their error lines give them), sorted; also
/// lists a backend client whose host is not the game's own.
std::vector<std::string> EmptyHooks();

}  // namespace Startup
