#pragma once
// The command line read over the config file that `--config FILE` names.
#include <CLI/CLI.hpp>

namespace server {

// Parses argv as CLI::App::parse does, first taking each `key = value` of the config file as the
// option `--key=value` unless the command line gives that option too. A key that is no option of
// `app`, or a value the option refuses, throws ConfigError naming the file and line.
void ParseWithConfig(CLI::App& app, int argc, char** argv);

} // namespace server
