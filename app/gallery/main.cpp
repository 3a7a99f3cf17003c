// gallery [DIR]: draws every screen of the gallery to DIR (default build/shots) as one PNG
// each, then the contact sheet "contact-sheet.png" of them all, and prints each screen's
// worst text contrast and every readability fault. Exit code 1 when a screen could not be
// reached or drawn.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/gallery/ContactSheet.h"
#include "app/gallery/Gallery.h"

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "build/shots";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "gallery: cannot make " << dir << ": " << error.message() << "\n";
    return 1;
  }
  const engine::FontFace face(engine::FontFace::gameFont());
  std::vector<game::SheetEntry> sheet;
  int failed = 0;
  for (const game::GalleryScreen& screen : game::galleryScreens()) {
    const std::filesystem::path file = dir / (screen.name + ".png");
    const game::GalleryShot shot = game::playScreen(screen, dir / "runs", face, file);
    if (!shot.failure.empty()) {
      std::cout << screen.name << ": " << shot.failure << "\n";
      ++failed;
      continue;
    }
    std::string worst = "no text";
    if (shot.reading.worst) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.1f:1", shot.reading.worst->contrast);
      worst = std::string(figure) + " \"" + shot.reading.worst->text.substr(0, 40) + "\"";
    }
    std::cout << file.string() << " (frame " << shot.frames << "): worst text " << worst << "\n";
    for (const std::string& fault : shot.reading.faults) std::cout << "  " << fault << "\n";
    std::string why;
    engine::Picture picture = engine::Picture::readPng(file, why);
    sheet.push_back({std::move(picture), screen.name + "\n" + screen.caption});
  }
  std::string why;
  const engine::Picture contact = game::contactSheet("Tessaly: every screen", sheet, why);
  const std::filesystem::path sheetFile = dir / "contact-sheet.png";
  if (contact.rgba.empty() || !contact.writePng(sheetFile, why)) {
    std::cerr << "gallery: no contact sheet: " << why << "\n";
    return 1;
  }
  std::cout << sheetFile.string() << ": " << sheet.size() << " screens\n";
  return failed == 0 ? 0 : 1;
}
