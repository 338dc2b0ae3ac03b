// Writes a path file through the library's own writer, for the browser test
// to compare the editor's export with:
//   pellam_write_edges OUT < edges     (one edge a line: X1 Y1 X2 Y2)
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "navigation/NavigationState.h"
#include "paths/Workbench.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pellam_write_edges OUT < edges (X1 Y1 X2 Y2 a line)\n";
    return 2;
  }
  std::vector<pellam::TArete> edges;
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream fields(line);
    pellam::TArete edge;
    std::string rest;
    if (!(fields >> edge.X1 >> edge.Y1 >> edge.X2 >> edge.Y2) || (fields >> rest)) {
      std::cerr << "pellam_write_edges: line " << number << " is not X1 Y1 X2 Y2: " << line << "\n";
      return 2;
    }
    edges.push_back(edge);
  }
  if (edges.size() > static_cast<std::size_t>(pellam::NavigationState::kEdgeSlots)) {
    std::cerr << "pellam_write_edges: " << edges.size() << " edges, more than a path file holds\n";
    return 2;
  }
  pellam::paths::Workbench bench(0);
  bench.SetEdges(edges);
  const pellam::FileResult<> written = bench.WriteFile(argv[1]);
  if (!written) {
    std::cerr << "pellam_write_edges: " << argv[1] << ": " << written.error() << "\n";
    return 1;
  }
  return 0;
}
