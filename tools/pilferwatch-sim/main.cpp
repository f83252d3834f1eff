/*
 * Hands the arguments after the program name to RunSimulator and exits with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/pilferwatch-sim/Simulator.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Quorvane::Pilferwatch::Sim::RunSimulator(args, std::cout, std::cerr);
}
