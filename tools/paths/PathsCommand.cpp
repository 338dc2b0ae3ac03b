// `pellam paths`: the path workbench. It reads path files the way the bot
// loads them and runs the library's own finder, circuits and writer on an
// engine of its own, so that what it reports and draws is what the bot does.
//
//   pellam paths check PathFile1.txt
//   pellam paths route PathFile1.txt 4081,4212 4217,3948
//   pellam paths show PathFile1.txt -o PathFile1.svg --walk session.jsonl
//   pellam paths show PathFile1.txt -o PathFile1.html     (the editor)
//   pellam paths merge run1/PathFile1.txt run2/PathFile1.txt -o PathFile1.txt
//   pellam paths join PathFile1.txt -o PathFile1.txt
#include "paths/PathsCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/MapDrawing.h"
#include "drawing/WalkFile.h"
#include "editor/EditorPage.h"
#include "findings/Finding.h"
#include "navigation/PathStore.h"
#include "navigation/PathTree.h"
#include "paths/Arguments.h"
#include "paths/Checks.h"
#include "paths/Mend.h"
#include "paths/PathFileInput.h"
#include "paths/Picture.h"
#include "paths/Tree.h"
#include "paths/Workbench.h"
#include "pellam/Arguments.h"
#include "pellam/Command.h"
#include "pellam/Files.h"
#include "pellam/ShownText.h"
#include "pellam/ToolPlatform.h"
#include "support/Text.h"

namespace pellam::paths {
namespace {

using namespace pellam::cli;

constexpr int32_t kSlots = PathTreeStore::kEdgeSlots;

// Reports a usage or input fault of a subcommand; returns kExitUsage.
int Fault(const std::string& command, const std::string& text) {
  std::cerr << "pellam paths " << command << ": " << ShownText(text) << "\n";
  return kExitUsage;
}

std::optional<PathFileInput> Read(const std::string& command, const std::string& file, bool salvage) {
  ToolPlatform platform;
  std::string error;
  auto input = ReadPathFileInput(platform, file, salvage, &error);
  if (!input) Fault(command, CannotRead(file, error));
  return input;
}

// --zone and --level as given; false (after the message) when one is wrong.
struct ZoneAndLevel {
  std::string zone;
  // Unset means no level was asked for, which differs from level 0, a value the option accepts.
  std::optional<int32_t> level;
  std::optional<int32_t> zone_id;
  bool Resolve(const std::string& command) {
    // A missing --zone is no error: zone_id stays unset, and Show and MapOfPathFile then fall back
    // to the zone of the file name.
    if (zone.empty()) return true;
    std::string error;
    zone_id = ParseZone(zone, &error);
    if (!zone_id) Fault(command, error);
    return zone_id.has_value();
  }
};

void AddZoneAndLevel(CLI::App* app, ZoneAndLevel& z) {
  app->add_option("--zone", z.zone, "the zone, by id or name (else the file name PathFile<n>.txt gives it)")
      ->type_name("ZONE");
  app->add_option("--level", z.level, "the character's level: only that band of the circuit (else every band)")
      ->type_name("LEVEL")
      ->check(CLI::Range(0, Workbench::kTopLevel));
}

// Files written in the text of the bot's own writer, and only files the
// bot loads whole. An edge whose start has a zero coordinate ends its load:
// an edge behind it would never be read, nor the edge itself when its X is
// the zero (the bot's run of usable edges ends there). `origins` says, for
// each edge, where it was read ("FILE:LINE"), or is empty for an edge the
// command adds.
int WriteTree(const std::string& command, const std::vector<TArete>& edges, const std::vector<std::string>& origins,
              const std::string& out) {
  if (const std::optional<ShortLoad> short_load = FindShortLoad(edges)) {
    const TArete& edge = edges[short_load->index];
    const std::string& origin = origins[short_load->index];
    const int32_t behind = short_load->behind;
    const std::string after = std::to_string(behind) + (behind == 1 ? " edge" : " edges") + " after it";
    const std::string unread = short_load->edge_unused
                                   ? "the bot would never read this edge" + (behind > 0 ? ", nor the " + after : "")
                                   : "the " + after + " would never be read";
    std::cerr << "pellam paths " << command << ": "
              << ShownText((origin.empty() ? "" : origin + ": ") + "slot " + std::to_string(short_load->index + 1) +
                           " of the tree, " + (origin.empty() ? "an edge this " + command + " adds, " : "") +
                           PointText({edge.X1, edge.Y1}) + " -> " + PointText({edge.X2, edge.Y2}) +
                           ", starts at a zero coordinate, which ends the bot's load: " + unread +
                           "; nothing written to " + out +
                           (origin.empty() ? " (both its ends have a zero coordinate: join the pieces elsewhere, in "
                                             "the editor)"
                                           : " (correct the edge, or leave it out)"))
              << "\n";
    return kExitFailed;
  }
  Workbench bench(0);
  bench.SetEdges(edges);
  const FileResult<> written = bench.WriteFile(out);
  if (!written) {
    std::cerr << "pellam paths " << command << ": " << ShownText(CannotWrite(out, written.error())) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

// Where an edge of a file was read, for messages: "FILE:LINE".
std::string OriginOf(const std::string& file, const FileEdge& edge) {
  return file + ":" + std::to_string(PathFileLineOf(edge.slot));
}

// What a mending command leaves out of a file read without --salvage, and
// why a file read with it is short of what it once held.
void TellFileFindings(const PathFileInput& input) {
  for (const findings::Finding& f : input.findings) {
    // Infos are dropped because they cost the user no edges worth a message here; the rest goes to
    // stderr, apart from the report on stdout.
    if (f.severity != findings::Severity::kInfo) std::cerr << findings::FormatText(f) << "\n";
  }
}

// ---- check

struct CheckArgs {
  std::vector<std::string> files;
  ZoneAndLevel zone;
  // Taken from CheckOptions so that the default shown in the help and the one the checks use
  // cannot drift apart.
  int32_t long_edge = CheckOptions{}.long_edge;
  bool salvage = false;
  bool json = false;
};

// The arguments are not const because Resolve stores the zone id in them.
int Check(CheckArgs& a) {
  if (!a.zone.Resolve("check")) return kExitUsage;
  CheckOptions options;
  options.zone = a.zone.zone_id;
  options.level = a.zone.level;
  options.long_edge = a.long_edge;
  std::vector<findings::Finding> all;
  int status = kExitOk;
  for (const std::string& file : a.files) {
    const auto input = Read("check", file, a.salvage);
    if (!input) {
      // One unreadable file does not stop the others. With three files of which the second is
      // missing, the findings of the first and third are still printed and the exit status is 2.
      status = kExitUsage;
      continue;
    }
    const auto found = CheckPathFile(*input, options);
    all.insert(all.end(), found.begin(), found.end());
  }
  // Printed once after the loop, so that --json yields a single object for all the files.
  findings::Print(std::cout, all, a.json);
  // An unreadable file outranks errors found: kExitUsage set in the loop is not replaced by
  // kExitFailed.
  if (status == kExitOk && findings::HasErrors(all)) status = kExitFailed;
  return status;
}

// ---- route

struct RouteArgs {
  std::string file, from, to;
  bool json = false;
};

int RouteCommand(const RouteArgs& a) {
  const auto from = ParsePoint(a.from);
  const auto to = ParsePoint(a.to);
  if (!from || !to)
    return Fault("route", "positions are written X,Y (two whole numbers): '" + (from ? a.to : a.from) + "'");
  const auto input = Read("route", a.file, false);
  if (!input) return kExitUsage;
  Workbench bench(input->zone_of_name);
  bench.SetEdges(EdgesOf(input->edges));
  const Route route = bench.FindRoute(*from, *to);
  const auto length = static_cast<double>(static_cast<int64_t>(route.length * 10 + 0.5)) / 10;
  if (a.json) {
    nlohmann::json points = nlohmann::json::array();
    for (const TPoint& p : route.points) points.push_back({p.X, p.Y});
    std::cout << nlohmann::json{{"points", points}, {"length", length}, {"found", route.found}}.dump() << "\n";
  } else {
    for (const TPoint& p : route.points) std::cout << p.X << "," << p.Y << "\n";
    std::ostringstream text;
    text << length;
    std::cout << "length " << text.str() << "\n";
  }
  if (!route.found) {
    std::cerr << "pellam paths route: the tree does not join the two positions: the bot walks straight\n";
    return kExitFailed;
  }
  return kExitOk;
}

// ---- show

struct ShowArgs {
  std::string file, out, walk;
  ZoneAndLevel zone;
  std::vector<std::string> routes;
};

// An output named *.html or *.htm is the editor's page; any other, the SVG picture.
bool IsPage(const std::string& out) {
  const std::string extension = LowerAscii(NameOf(PathOf(out).extension()));
  return extension == ".html" || extension == ".htm";
}

int Show(ShowArgs& a) {
  if (!a.zone.Resolve("show")) return kExitUsage;
  ShowOptions options;
  options.zone = a.zone.zone_id;
  options.level = a.zone.level;
  for (const std::string& r : a.routes) {
    const std::size_t colon = r.find(':');
    const auto from = colon == std::string::npos ? std::nullopt : ParsePoint(r.substr(0, colon));
    const auto to = colon == std::string::npos ? std::nullopt : ParsePoint(r.substr(colon + 1));
    if (!from || !to) return Fault("show", "a route is written X1,Y1:X2,Y2: '" + r + "'");
    options.routes.emplace_back(*from, *to);
  }
  const auto input = Read("show", a.file, false);
  if (!input) return kExitUsage;
  TellFileFindings(*input);
  if (!a.walk.empty()) {
    std::string reason;
    const auto bytes = cli::ReadFileBytes(a.walk, &reason);
    if (!bytes) return Fault("show", CannotRead(a.walk, reason));
    const drawing::WalkRead walk = drawing::ReadWalk(*bytes);
    if (!walk.error.empty()) return Fault("show", a.walk + ":" + std::to_string(walk.error_line) + ": " + walk.error);
    const int32_t zone = options.zone ? *options.zone : input->zone_of_name;
    options.walk = drawing::StepsInZone(walk.samples, Workbench(zone).ZoneLabel());
    if (options.walk.empty()) {
      std::cerr << "pellam paths show: " << ShownText(a.walk) << " holds no position"
                << (walk.samples.empty() ? "" : " in this zone") << "; no walk is drawn\n";
    }
  }
  drawing::Map map = MapOfPathFile(*input, options);
  const std::string text =
      IsPage(a.out) ? editor::EditorPage({std::move(map), FileNameOf(input->file), kSlots}) : drawing::DrawSvg(map);
  std::string reason;
  if (!cli::WriteFileBytes(a.out, text, &reason)) {
    std::cerr << "pellam paths show: " << ShownText(CannotWrite(a.out, reason)) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

// ---- merge

struct MergeArgs {
  std::vector<std::string> files;
  std::string out;
  bool salvage = false;
};

int Merge(const MergeArgs& a) {
  std::vector<std::vector<TArete>> trees;
  std::vector<std::vector<std::string>> tree_origins;
  std::set<int32_t> zones;
  for (const std::string& file : a.files) {
    const auto input = Read("merge", file, a.salvage);
    if (!input) return kExitUsage;
    TellFileFindings(*input);
    if (input->zone_of_name != 0) zones.insert(input->zone_of_name);
    trees.push_back(EdgesOf(input->edges));
    std::vector<std::string>& origins = tree_origins.emplace_back();
    for (const FileEdge& e : input->edges) origins.push_back(OriginOf(file, e));
  }
  if (zones.size() > 1) {
    std::string list;
    for (const int32_t z : zones) list += (list.empty() ? "" : ", ") + Workbench(z).ZoneLabel();
    return Fault("merge", "the files are of different zones (" + list + "): nothing written");
  }
  const Merged merged = MergeTrees(trees);
  if (merged.edges.size() > static_cast<std::size_t>(kSlots)) {
    return Fault("merge", "the merged tree has " + std::to_string(merged.edges.size()) +
                              " edges, more than the 500 a path file holds: nothing written");
  }
  std::vector<std::string> origins;
  for (const EdgeOrigin& o : merged.origins) origins.push_back(tree_origins[o.tree][o.index]);
  if (const int status = WriteTree("merge", merged.edges, origins, a.out); status != kExitOk) return status;
  std::cout << "wrote " << ShownText(a.out) << ": " << merged.edges.size() << " edges from " << a.files.size()
            << (a.files.size() == 1 ? " file" : " files") << " (" << merged.duplicates
            << (merged.duplicates == 1 ? " duplicate" : " duplicates") << " left out)\n";
  return kExitOk;
}

// ---- join

struct JoinArgs {
  std::string file, out;
  int32_t within = kJoinWithin;
  bool salvage = false;
};

int Join(const JoinArgs& a) {
  const auto input = Read("join", a.file, a.salvage);
  if (!input) return kExitUsage;
  TellFileFindings(*input);
  const Joined joined = JoinPieces(EdgesOf(input->edges), a.within);
  if (joined.edges.size() > static_cast<std::size_t>(kSlots)) {
    return Fault("join", "joining needs " + std::to_string(joined.added.size()) + " edges, which makes " +
                             std::to_string(joined.edges.size()) +
                             ", more than the 500 a path file holds: nothing written");
  }
  std::vector<std::string> origins;
  for (const FileEdge& e : input->edges) origins.push_back(OriginOf(a.file, e));
  origins.resize(joined.edges.size());  // the edges the join adds come from no file
  if (const int status = WriteTree("join", joined.edges, origins, a.out); status != kExitOk) return status;
  for (const AddedEdge& e : joined.added) {
    std::cout << "added slot " << e.slot << ": " << PointText({e.edge.X1, e.edge.Y1}) << " -> "
              << PointText({e.edge.X2, e.edge.Y2}) << ", " << static_cast<int64_t>(e.distance)
              << " units, joining piece " << e.from_piece << " and piece " << e.to_piece << "\n";
  }
  std::cout << "wrote " << ShownText(a.out) << ": " << joined.added.size()
            << (joined.added.size() == 1 ? " edge" : " edges") << " added; ";
  if (joined.edges.empty()) {
    std::cout << "the tree has no edges\n";
  } else if (joined.pieces_after <= 1) {
    std::cout << "the tree is one piece\n";
  } else {
    std::cout << joined.pieces_after << " pieces are left, the closest two "
              << static_cast<int64_t>(joined.closest_left) << " units apart (more than " << a.within << ")\n";
  }
  return kExitOk;
}

// Shared by check, merge and join. Route and show have no such flag and read with salvage off,
// because they present what the bot itself would use.
constexpr const char* kSalvageHelp =
    "read past a bad line and behind the terminating slot: the edges the bot would not see";

}  // namespace

void AddPathsCommand(CLI::App& program, int& exit_code) {
  auto* paths = program.add_subcommand("paths", "check, route, draw and mend path files (PathFile<n>.txt)");
  paths->require_subcommand(1);
  paths->footer(std::string("Path files are read the way the bot loads them, and the library's own path finder,\n"
                            "circuits and writer run on an engine of the workbench's own. Nothing is written\n"
                            "over an input file unless -o names it.\n\n"
                            "Exit status: 0 done (check: no errors), 1 errors found, 2 a usage or input error.\n\n") +
                kChecksNote);

  auto check = std::make_shared<CheckArgs>();
  auto* c = paths->add_subcommand("check", "report what the bot will make of path files");
  c->add_option("file", check->files, "path files")->required()->type_name("FILE");
  AddZoneAndLevel(c, check->zone);
  c->add_option("--long", check->long_edge, "warn about edges longer than this (map units)")
      ->type_name("N")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  c->add_flag("--salvage", check->salvage, kSalvageHelp);
  c->add_flag("--json", check->json, "one JSON object with the list of findings");
  c->footer("Each finding is one line: FILE:LINE: SEVERITY: MESSAGE (FIX), the line and the fix\n"
            "only where there is one. Errors: the bot will misbehave; warnings: probably a\n"
            "mistake; infos: worth knowing.");
  c->callback([check, &exit_code] {
    exit_code = ExpandFileArguments("pellam paths check", check->files) ? Check(*check) : kExitUsage;
  });

  auto route = std::make_shared<RouteArgs>();
  auto* r = paths->add_subcommand("route", "the route the bot's path finder takes between two positions");
  r->add_option("file", route->file, "path file")->required()->type_name("FILE");
  r->add_option("from", route->from, "start position")->required()->type_name("X1,Y1");
  r->add_option("to", route->to, "goal position")->required()->type_name("X2,Y2");
  r->add_flag("--json", route->json, "{\"found\": true, \"length\": L, \"points\": [[x, y], ...]}");
  r->footer("One point a line (the start position, the route's points, the goal position), then\n"
            "the length. Exit status 1 when the tree does not join the two: the bot walks straight.");
  r->callback([route, &exit_code] {
    exit_code = ExpandFileArgument("pellam paths route", route->file) ? RouteCommand(*route) : kExitUsage;
  });

  auto show = std::make_shared<ShowArgs>();
  auto* s =
      paths->add_subcommand("show",
                            "draw a path file, its zone's circuit and routes as SVG, or as an editor page (HTML)");
  s->add_option("file", show->file, "path file")->required()->type_name("FILE");
  s->add_option("-o,--output", show->out, "the SVG picture to write, or with a name ending .html the editor page")
      ->required()
      ->type_name("OUT.svg|OUT.html");
  AddZoneAndLevel(s, show->zone);
  s->add_option("--route", show->routes, "also draw the route between two positions (repeatable)")
      ->type_name("X1,Y1:X2,Y2");
  s->add_option("--walk", show->walk,
                "draw a walk: 'pellam play --json' output or a timeline of position events (JSON lines)")
      ->type_name("FILE.jsonl");
  s->footer("The editor page needs only a browser: pan, zoom, switch layers, move and delete\n"
            "points and edges, add edges, join pieces, and export the edited tree as a path file.");
  s->callback([show, &exit_code] {
    exit_code = ExpandFileArgument("pellam paths show", show->file) ? Show(*show) : kExitUsage;
  });

  auto merge = std::make_shared<MergeArgs>();
  auto* m = paths->add_subcommand("merge", "one tree from several recordings of a zone, duplicates left out");
  m->add_option("file", merge->files, "path files")->required()->type_name("FILE");
  m->add_option("-o,--output", merge->out, "the path file to write")->required()->type_name("OUT");
  m->add_flag("--salvage", merge->salvage, kSalvageHelp);
  m->footer("The edges of the files in turn, each edge once: a repeat of an edge already taken is\n"
            "left out (one recorded the other way is kept). Nothing is written, exit status 2, when\n"
            "the file names are of different zones or the tree would pass the 500 edges a path\n"
            "file holds; exit status 1 when an edge starting at a zero coordinate would end the\n"
            "bot's load before the edges after it (the message names its file and line).");
  m->callback([merge, &exit_code] {
    exit_code = ExpandFileArguments("pellam paths merge", merge->files) ? Merge(*merge) : kExitUsage;
  });

  auto join = std::make_shared<JoinArgs>();
  auto* j = paths->add_subcommand("join", "join the pieces of a tree where they come close");
  j->add_option("file", join->file, "path file")->required()->type_name("FILE");
  j->add_option("-o,--output", join->out, "the path file to write")->required()->type_name("OUT");
  j->add_option("--within", join->within, "join pieces whose points come this close (map units)")
      ->type_name("N")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  j->add_flag("--salvage", join->salvage, kSalvageHelp);
  j->footer("While two pieces have points within N units, the two closest are joined by an edge\n"
            "between their nearest points, after the last edge. Each edge added is reported. An\n"
            "edge starting at a zero coordinate ends the bot's load, so an added edge goes the other\n"
            "way when that avoids it. Nothing is written, exit status 2, when the tree would pass\n"
            "the 500 edges a path file holds; exit status 1 when the bot would not load all of it\n"
            "(an edge starting at a zero coordinate before other edges, or last and starting at X 0).");
  j->callback([join, &exit_code] {
    exit_code = ExpandFileArgument("pellam paths join", join->file) ? Join(*join) : kExitUsage;
  });
}

}  // namespace pellam::paths
