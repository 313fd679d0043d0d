#pragma once
// The text front end: reads commands (a script or standard input), feeds them to the engine as
// input and prints what the screen shows after each one. Also the end-to-end test interface.
//
//   press NAME    press the top-most pressable control of that name (a whole path or its last names;
//                 in any letter case when no name matches as written)
//   type TEXT     enter TEXT into the focused input field, or the only visible one
//   wait SECONDS  let time pass (virtual time on the virtual clock: at once)
//   back          the back key
//   show          print the screen again
//   quit          quit the application
//
// The screen prints as `scene NAME`, one `text PATH "CONTENT"` per visible text, one
// `picture PATH "CAPTION"` per visible picture with a caption and one `control PATH` per
// pressable control. A command that cannot be carried out prints a line starting with `error `
// and the session goes on; with `strict`, Run() then returns 1. A '#' that begins a word outside
// double quotes starts a comment; empty lines and comments are skipped.
#include "platform/engine/FrontEnd.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace console {

class ConsoleFrontEnd : public engine::FrontEnd {
public:
    struct Options {
        bool strict = false;        // any error makes the exit status 1
        bool liveStandardInput = false; // read fd 0 without blocking and keep frames running while idle (real clock)
    };

    ConsoleFrontEnd(std::istream& in, std::ostream& out, Options options);

    int Run(engine::Engine& engine) override;       // until quit or the end of the input
    bool execute(engine::Engine& engine, std::string_view line); // one command; false once the session should end
    void show(engine::Engine& engine);              // print the screen
    int errorCount() const { return errors_; }

private:
    void error(const std::string& message);
    bool liveLoop(engine::Engine& engine);

    std::istream& in_;
    std::ostream& out_;
    Options options_;
    int errors_ = 0;
};

} // namespace console
