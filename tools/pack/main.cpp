// qv-pack SOURCE_FOLDER OUTPUT_FILE — packs a content folder into one bundle file.
#include <cstdio>
#include <string>

#include "engine/content/ContentBundle.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv-pack SOURCE_FOLDER OUTPUT_FILE\n");
    return 2;
  }
  std::string error;
  if (!Quorvane::Engine::ContentBundle::Pack(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "qv-pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
