#pragma once
// Deep links on a desktop. The launch link comes from the command line (the
// desktop entry passes the URL as the first argument); a link that opens a
// second launch while the game runs is handed to the running game over a Unix
// domain socket in the data folder (owner-only, peer must be the same user)
// and raised there on the main thread, in the Initialization phase.

#include <functional>
#include <string>

namespace engine {

class DeepLink {
 public:
  static constexpr const char* Scheme = "cushion";
  static constexpr std::size_t MaxLinkLength = 8192;

  static const std::string& launchUrl();
  static void SetLaunchUrl(std::string url);

  /// Handlers of a link that arrives while the game runs.
  static int AddActivated(std::function<void(const std::string&)> handler);
  static void RemoveActivated(int id);
  /// Raises a link to every handler (main thread).
  static void Activate(const std::string& url);

  /// The first argument that is a link of our scheme, or empty text.
  static std::string UrlFromArguments(int argc, char** argv);
  static bool IsLinkArgument(const std::string& argument);
  /// Before the engine starts: when another game already runs on the data
  /// folder, hands it the argument's link, if any (a link it cannot take is
  /// dropped), and answers true: this launch should end. Otherwise keeps the
  /// link as the launch link.
  static bool HandOffFromCommandLine(int argc, char** argv);
  /// Takes the data folder's lock ("cushion.lock", held until StopListening)
  /// unless another game holds it: true then. Where no lock can be made, a
  /// game listening on the folder's socket counts as running.
  static bool AnotherGameRuns();
  static std::string DataFolder();
  /// For the program's start: keeps the argument's link as the launch link
  /// and listens for later ones, or, when a game already runs, hands the link
  /// to it. Returns false when this launch should end (its link was handed on).
  /// The program calls HandOffFromCommandLine before the engine starts and
  /// Listen once it runs; this does both at once.
  static bool HandleCommandLine(int argc, char** argv);

  /// Sends `url` to the running game. False when none listens.
  static bool HandOff(const std::string& url);
  /// Starts listening, holding the data folder's lock; false when another game
  /// already holds it or listens, or the socket cannot be made (the game then
  /// runs without hand-over).
  static bool Listen();
  static void StopListening();
  static bool listening();
  static std::string socketPath();

  /// Forgets the launch link and handlers and stops listening.
  static void Reset();
};

}  // namespace engine
