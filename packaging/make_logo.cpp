// Draws the engine's logo for XBoard (100 x 50 pixels, the size XBoard's logos have): a pawn on
// the left and the name in two lines of a small pixel font. Usage: make_logo OUTPUT.png
#include <cmath>
#include <cstdio>
#include <cstring>

#include "packaging/png_writer.h"

namespace {

constexpr int WIDTH = 100, HEIGHT = 50;

struct colour_t {
  double red, green, blue;
};
constexpr colour_t SKY_TOP = {24, 48, 86}, SKY_BOTTOM = {52, 92, 128}, IVORY = {242, 234, 211};

// Letters 5 wide and 7 high, '#' set; only the letters of the name.
struct glyph_t {
  char letter;
  const char* rows[7];
};
constexpr glyph_t GLYPHS[] = {
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
};
constexpr int LETTER_SCALE = 2;  // screen pixels per font pixel
constexpr int LETTER_CELL = 6;   // font pixels per letter, the last one blank

// The pawn as the union of a head, a collar, a flared body and a base; (x, y) in pixels.
bool inside_pawn(double x, double y) {
  double head = std::hypot(x - 19, y - 13);
  bool collar = y >= 19 && y <= 22 && std::fabs(x - 19) <= 7;
  double body_half_width = 3.5 + (y - 22) * 0.55;
  bool body = y >= 22 && y <= 38 && std::fabs(x - 19) <= body_half_width;
  bool base = y >= 38 && y <= 43 && std::fabs(x - 19) <= 14;
  return head <= 6.5 || collar || body || base;
}

// Share of a pixel the pawn covers, sampled on a 4 x 4 grid for smooth edges.
double pawn_coverage(int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < 4; sy++)
    for (int sx = 0; sx < 4; sx++) inside += inside_pawn(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
  return inside / 16.0;
}

bool letter_pixel(char letter, int column, int row) {
  for (const glyph_t& glyph : GLYPHS)
    if (glyph.letter == letter) return glyph.rows[row][column] == '#';
  return false;
}

// Whether (x, y) lies on a set pixel of the text whose top left corner is (left, top).
bool text_pixel(const char* text, int left, int top, int x, int y) {
  if (x < left || y < top) return false;
  int column = (x - left) / LETTER_SCALE, row = (y - top) / LETTER_SCALE;
  int index = column / LETTER_CELL;
  return row < 7 && index < int(std::strlen(text)) && column % LETTER_CELL < 5 &&
         letter_pixel(text[index], column % LETTER_CELL, row);
}

colour_t mix(colour_t from, colour_t to, double share) {
  return {from.red + (to.red - from.red) * share, from.green + (to.green - from.green) * share,
          from.blue + (to.blue - from.blue) * share};
}

colour_t pixel_colour(int x, int y) {
  colour_t colour = mix(SKY_TOP, SKY_BOTTOM, double(y) / (HEIGHT - 1));
  colour = mix(colour, IVORY, pawn_coverage(x, y));
  if (text_pixel("brim", 42, 8, x, y) || text_pixel("vale", 42, 28, x, y)) colour = IVORY;
  return colour;
}

rgb_image_t draw_logo() {
  rgb_image_t image{WIDTH, HEIGHT, {}};
  image.pixels.reserve(WIDTH * HEIGHT * 3);
  for (int y = 0; y < HEIGHT; y++)
    for (int x = 0; x < WIDTH; x++) {
      colour_t colour = pixel_colour(x, y);
      for (double channel : {colour.red, colour.green, colour.blue})
        image.pixels.push_back(uint8_t(std::lround(channel)));
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo OUTPUT.png\n");
    return 2;
  }
  std::vector<uint8_t> png = encode_png(draw_logo());
  std::FILE* file = std::fopen(argv[1], "wb");
  bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
