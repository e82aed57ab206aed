// gamehost: the reference host on the command line.
//
//   gamehost info PLUGIN...   what each plug-in says when it starts: its version and its
//                             start-up commands, one per line
//   gamehost board OUT [PLUGIN]
//                             pictures of the backgammon board (PNG files in OUT) drawn by
//                             the plug-in (default: libbackgammon.so beside this program)
//   gamehost chessboard OUT [PLUGIN]
//                             the same for the chess board (default: libchess.so)
//   gamehost soak --game backgammon|chess [--matches N] [--seed S] [--plugin PATH]
//                [--verbose] [--broker HOST:PORT [--broker-users FILE]]
//                             N random matches between two automatic players in lock step;
//                             reports desyncs, lost messages and time per match. With a
//                             broker: the same matches over the in-process relay and then
//                             through the broker (each player logged in with its password
//                             from FILE, "user:password" lines), and what the broker adds
//   gamehost demo OUT [PLUGIN]
//                             a whole 5-point match between two automatic players: the score
//                             after every game, a PNG of the board at the end of each and the
//                             saved ".mat" file, all in OUT
//   gamehost serve [--port N] [--address A] [--data DIR] [--web DIR] [--test-hints]
//                             people play in a browser: a web server whose pages are the
//                             players' hosts; each player's host runs in a process of its own
//                             (the hidden subcommand `player`, started by the server)
#include "host/board_shots.h"
#include "host/broker_network.h"
#include "host/chess_soak.h"
#include "host/chessboard_shots.h"
#include "host/command_reader.h"
#include "host/demo_match.h"
#include "host/plugin_instance.h"
#include "host/serve/player_process.h"
#include "host/serve/server.h"
#include "host/soak.h"

#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The registry base path a game site hands its plug-ins; its third field names the site.
constexpr const char* kBasePath = "Software\\GameHost\\Reference";

int Usage() {
  std::fprintf(
      stderr,
      "usage: gamehost info PLUGIN...\n"
      "       gamehost board OUT [PLUGIN]\n"
      "       gamehost chessboard OUT [PLUGIN]\n"
      "       gamehost soak --game backgammon|chess [--matches N] [--seed S] [--plugin PATH]\n"
      "                     [--verbose] [--broker HOST:PORT [--broker-users FILE]]\n"
      "       gamehost demo OUT [PLUGIN]\n"
      "       gamehost serve [--port N] [--address A] [--data DIR] [--web DIR]\n"
      "  info   print each plug-in's version and start-up commands\n"
      "  board  render backgammon boards through the plug-in into PNG files in OUT\n"
      "  chessboard  the same for chess boards\n"
      "  soak   random matches between two automatic players; exit status 1 on any\n"
      "         desync, lost message, stuck player or unfinished match; with --broker\n"
      "         the same matches in process and through the MQTT broker, compared\n"
      "  demo   a 5-point match and a chess game between automatic players, files in OUT\n"
      "  serve  play in a browser (default http://127.0.0.1:8080/); the players' files go\n"
      "         to DIR (default: \"serve\" in the current folder)\n"
      "environment: GAMEHOST_FOLDER names the host installation (default: the\n"
      "  \"host\" folder beside this program, drawn by the build)\n");
  return 2;
}

int Info(int count, char** paths) {
  int status = 0;
  for (int i = 0; i < count; ++i) {
    std::string error;
    auto plugin = host::PluginInstance::Load(paths[i], &error);
    if (!plugin) {
      std::fprintf(stderr, "gamehost: %s\n", error.c_str());
      status = 1;
      continue;
    }
    std::string reply = plugin->InitDLL(kBasePath);
    auto commands = host::SplitCommands(reply);
    std::string version =
        !commands.empty() && commands[0].verb == "Ver" && !commands[0].fields.empty()
            ? commands[0].fields[0]
            : std::string();
    std::printf("%s\n", paths[i]);
    std::printf("  version: %s\n", version.empty() ? "(none)" : version.c_str());
    std::printf("  start-up commands (%zu):\n", commands.size());
    for (const host::Command& command : commands) std::printf("    %s|\n", command.text.c_str());
    plugin->Clear3D();
  }
  return status;
}

using RenderShots = std::vector<std::string> (*)(const std::string& pluginPath,
                                                 const std::string& outFolder, std::string* error);

int Board(const std::string& outFolder, const std::string& pluginPath,
          RenderShots render = host::RenderBoardShots) {
  std::string error;
  const std::vector<std::string> written = render(pluginPath, outFolder, &error);
  for (const std::string& path : written) std::printf("%s\n", path.c_str());
  if (written.empty()) std::fprintf(stderr, "gamehost: %s\n", error.c_str());
  return written.empty() ? 1 : 0;
}

// The host installation: GAMEHOST_FOLDER when set, else the "host" folder the build draws
// beside this program, else this program's own folder.
void ChooseHostFolder() {
  if (const char* folder = std::getenv("GAMEHOST_FOLDER"); folder && *folder) {
    platform::SetHostFolder(folder);
    return;
  }
  std::string beside = platform::HostFolder() + "host/";
  if (platform::FileExists(beside + "backgammon/Menu.dat")) platform::SetHostFolder(beside);
}

// The plug-ins' settings during a soak live in a store of their own, never the person's.
class ScratchSettings {
 public:
  explicit ScratchSettings(std::string path) : path_(std::move(path)) {
    platform::SetRegistryFile(path_);
  }
  ~ScratchSettings() {
    platform::SetRegistryFile("");
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

 private:
  std::string path_;
};

// "user:password" lines, as mosquitto_passwd -U takes them before it hashes them.
std::map<std::string, std::string> ReadUsers(const std::string& path) {
  std::map<std::string, std::string> users;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);)
    if (const std::size_t colon = line.find(':'); colon != std::string::npos)
      users[line.substr(0, colon)] = line.substr(colon + 1);
  return users;
}

bool Clean(const host::SoakSummary& summary, const host::SoakOptions& options, bool chess) {
  if (chess)
    return summary.Matches == options.Matches && summary.Desyncs == 0 && summary.LostMessages == 0;
  return summary.Matches == options.Matches && summary.Finished == summary.Matches &&
         summary.Desyncs == 0 && summary.LostMessages == 0 && summary.Stuck == 0;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto at =
      values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// The same games over the in-process relay and through the broker, and what the broker adds.
int SoakThroughBroker(host::SoakOptions options, bool chess, const std::string& broker,
                      const std::string& usersFile) {
  host::BrokerOptions base;
  const std::size_t colon = broker.rfind(':');
  base.Host = broker.substr(0, colon);
  base.Port = colon == std::string::npos ? 1883 : std::atoi(broker.c_str() + colon + 1);
  auto run = [&](host::RelayPump* network) {
    options.Network = network;
    return chess ? host::RunChessSoak(options, stdout) : host::RunSoak(options, stdout);
  };
  std::printf("in process:\n");
  const host::SoakSummary local = run(nullptr);
  std::printf("through the broker at %s:\n", broker.c_str());
  // Client ids of this run's own: no session of an earlier run hands it old messages.
  host::BrokerNetwork network(
      base, usersFile.empty() ? std::map<std::string, std::string>{} : ReadUsers(usersFile),
      "gamehost-soak-" + std::to_string(::getpid()) + "-");
  const host::SoakSummary remote = run(&network);
  if (!network.Error().empty()) std::printf("gamehost: %s\n", network.Error().c_str());
  const double localRate = local.Messages / (local.TotalMs / 1000.0);
  const double remoteRate = remote.Messages / (remote.TotalMs / 1000.0);
  const std::vector<double> delays = network.DelaysUs();
  // What the broker adds to each message: the wall time of the whole run beyond the
  // in-process one, shared out, and each message's own way from sending to arrival.
  const double addedUs =
      remote.Messages ? (remote.TotalMs - local.TotalMs) * 1000.0 / remote.Messages : 0.0;
  std::printf(
      "broker: %.0f messages/s against %.0f in process (ratio %.2f), %.0f us added per message; "
      "from sending to arrival %.0f us (median), %.0f us (p99); %ld repeats dropped, %ld gaps, "
      "%d waits timed out\n",
      remoteRate, localRate, localRate / remoteRate, addedUs, Quantile(delays, 0.5),
      Quantile(delays, 0.99), network.Duplicates(), network.Gaps(), network.TimeOuts());
  return Clean(local, options, chess) && Clean(remote, options, chess) &&
                 remote.Messages == local.Messages && network.Gaps() == 0
             ? 0
             : 1;
}

int Soak(int argc, char** argv, const std::string& programFolder) {
  host::SoakOptions options;
  options.PluginPath = programFolder + "libbackgammon.so";
  bool pluginGiven = false;
  std::string broker, usersFile;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--game" && value) options.Game = argv[++i];
    else if (arg == "--matches" && value) options.Matches = std::atoi(argv[++i]);
    else if (arg == "--seed" && value)
      options.Seed = static_cast<std::uint32_t>(std::atol(argv[++i]));
    else if (arg == "--plugin" && value) {
      options.PluginPath = argv[++i];
      pluginGiven = true;
    } else if (arg == "--verbose") options.Verbose = true;
    else if (arg == "--broker" && value) broker = argv[++i];
    else if (arg == "--broker-users" && value) usersFile = argv[++i];
    else return Usage();
  }
  const bool chess = options.Game == "chess";
  if (!chess && options.Game != "backgammon") return Usage();
  if (chess && !pluginGiven) options.PluginPath = programFolder + "libchess.so";
  ScratchSettings settings((std::filesystem::temp_directory_path() /
                            ("gamehost-soak-" + std::to_string(::getpid()) + ".reg"))
                               .string());
  if (!broker.empty()) return SoakThroughBroker(options, chess, broker, usersFile);
  const host::SoakSummary summary =
      chess ? host::RunChessSoak(options, stdout) : host::RunSoak(options, stdout);
  return Clean(summary, options, chess) ? 0 : 1;
}

int Demo(const std::string& outFolder, const std::string& pluginPath,
         const std::string& chessPluginPath) {
  ScratchSettings settings(outFolder + "/settings.reg");
  std::vector<std::string> written = host::RunDemoMatch(pluginPath, outFolder, stdout);
  const bool match = !written.empty();
  const std::vector<std::string> chess = host::RunDemoChessGame(chessPluginPath, outFolder, stdout);
  written.insert(written.end(), chess.begin(), chess.end());
  for (const std::string& path : written) std::printf("  wrote %s\n", path.c_str());
  return match && !chess.empty() ? 0 : 1;
}

// The page's files: --web, else the "web" folder the build copies beside this program, else
// the source tree's.
std::string WebFolder(const std::string& programFolder) {
  if (platform::FileExists(programFolder + "web/index.html")) return programFolder + "web/";
  return std::string(GAMEHOST_SOURCE_WEB) + "/";
}

int Serve(int argc, char** argv, const std::string& programFolder) {
  host::serve::ServerOptions options;
  options.Program = programFolder + "gamehost";
  options.WebFolder = WebFolder(programFolder);
  options.Installation = platform::HostFolder();
  options.PluginFolder = programFolder;
  std::string data = "serve";
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--port" && value) options.Port = std::atoi(argv[++i]);
    else if (arg == "--address" && value) options.Address = argv[++i];
    else if (arg == "--data" && value) data = argv[++i];
    else if (arg == "--web" && value) options.WebFolder = std::string(argv[++i]) + "/";
    else if (arg == "--test-hints") options.TestHints = true;
    else return Usage();
  }
  options.DataFolder = std::filesystem::absolute(data).string() + "/";
  platform::CreateFolders(options.DataFolder + "players");
  return host::serve::RunServer(options);
}

// One player's host, started by the server: --fd N --name NAME --folder DIR --plugins DIR.
int Player(int argc, char** argv) {
  host::serve::PlayerOptions options;
  for (int i = 0; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--fd") options.Fd = std::atoi(argv[i + 1]);
    else if (arg == "--name") options.Name = argv[i + 1];
    else if (arg == "--folder") options.Folder = argv[i + 1];
    else if (arg == "--plugins") options.PluginFolder = argv[i + 1];
  }
  for (int i = 0; i < argc; ++i)
    if (std::strcmp(argv[i], "--test-hints") == 0) options.TestHints = true;
  if (options.Fd < 0 || options.Name.empty() || options.Folder.empty()) return Usage();
  return host::serve::RunPlayerProcess(options);
}

}  // namespace

int main(int argc, char** argv) {
  // The plug-ins the build makes lie beside this program, as its host folder was at start.
  const std::string programFolder = platform::HostFolder();
  ChooseHostFolder();
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "board") == 0)
    return Board(argv[2], argc == 4 ? argv[3] : programFolder + "libbackgammon.so");
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "chessboard") == 0)
    return Board(argv[2], argc == 4 ? argv[3] : programFolder + "libchess.so",
                 host::RenderChessBoardShots);
  if (argc >= 3 && std::strcmp(argv[1], "info") == 0) return Info(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "soak") == 0)
    return Soak(argc - 2, argv + 2, programFolder);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "demo") == 0)
    return Demo(argv[2], argc == 4 ? argv[3] : programFolder + "libbackgammon.so",
                programFolder + "libchess.so");
  if (argc >= 2 && std::strcmp(argv[1], "serve") == 0)
    return Serve(argc - 2, argv + 2, programFolder);
  if (argc >= 2 && std::strcmp(argv[1], "player") == 0) return Player(argc - 2, argv + 2);
  return Usage();
}
