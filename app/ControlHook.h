#pragma once
// A test tool, off unless `--control` is given: a child-process test drives the
// running program as a player would, one command a line on stdin, each answered
// by one JSON line on stdout (the log goes to stderr). Between commands no frame
// runs, so the test decides when time passes. Points are screen pixels of the
// design-size frame, y up, as the engine's input takes them.
//
//   frames N              steps N frames
//   tap X Y               finger down, a frame, up, a frame
//   drag X1 Y1 X2 Y2 N    finger down at 1, moved to 2 over N frames, rests, up
//   key escape            the back key pressed and released
//   shot FILE             renders now and writes the frame as a PNG
//   find NAME [UNDER]     the screen point of an active object called NAME, inside one
//                         called UNDER when given ({"found": false} when there is none)
//   state                 scene, open popups, balances, stage, player, settings, cats, board
//   stars LEVEL STAGE     the stored stars and cleared flag of a stage
//   quit                  ends the run as closing the window would
//
// A line that cannot be read is answered {"error": "..."} and changes nothing;
// so is a count of frames (or drag steps) over kMaxFrames. Texts that are not
// UTF-8 are answered with their bad bytes replaced. SIGTERM ends the run between
// two frames, as quit does.

#include <iosfwd>
#include <string>

namespace ControlHook {

/// The most frames one command runs: ten minutes of play at 60 frames a second.
inline constexpr long kMaxFrames = 36000;

/// Runs commands from `in` until "quit" or the end of the input; answers on `out`.
void Run(std::istream& in, std::ostream& out);

/// One command; answers its JSON line text (without the newline). Sets `quit` on "quit".
std::string Execute(const std::string& line, bool& quit);

}  // namespace ControlHook
