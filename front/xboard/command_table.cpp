/*
 * Finds the handler for a line of the XBoard dialogue, and holds the small handlers that answer
 * from here. The lookup runs down one table in order until a row matches; the last row takes
 * whatever is left, as a move or an unknown command. The command loop calls the row's handler with
 * the whole line, so handlers cut out their own arguments with the helpers at the end. "help"
 * prints from the same table, and the prompt switch is shared with the command loop.
 */
#include "front/xboard/command_table.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "front/output.h"
#include "front/xboard/game_commands.h"
#include "front/xboard/pause.h"
#include "front/xboard/search_commands.h"
#include "front/xboard/exclusion_commands.h"
#include "front/xboard/xboard_options.h"

// The command loop looks at this before it reads each line, so a change made by a handler shows
// from the next line on.
bool prompt_enabled = true;

namespace {

// "protover" sends this in myname, and the stamp and architecture tag in myversion. The stamp
// repeats the number as plain text, so a change here does not reach it.
constexpr const char* ENGINE_VERSION = "73";
constexpr const char* BUILD_STAMP = "[73 Feb  1 2013]";
#if defined(__i386__)
constexpr const char* ARCHITECTURE_TAG = "(i386)";
#else
// GCC and Clang define __i386__ for 32-bit x86 only, so a 64-bit x86 build reports this tag too.
constexpr const char* ARCHITECTURE_TAG = "(unknown)";
#endif

// The null ends the list for both loops that walk it. The names go to the GUI in this order.
constexpr const char* ADVERTISED_VARIANTS[] = {"normal", "spartan", "seirawan", "berolina", "fischerandom", nullptr};

// Serves the rows whose command needs no answer. A handler's true lets the command loop go on to
// the engine's turn, the analysis step and the refresh of the legal moves; false sends it straight
// back to the next line.
bool ignore_line(const char*) { return true; }

// The same two characters that command_arguments skips, so the end of a command word and the start
// of its argument are judged alike.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// When the prompt was on, it has already been printed for this line without a newline, so the
// empty line also ends it.
bool command_xboard(const char*) {
  prompt_enabled = false;
  out_printf("\n");
  return true;
}

bool command_protover(const char*) {
  // A feature set to 1 makes the GUI send commands that need rows in the table: highlight brings
  // "lift", "put" and "hover", pause brings "pause" and "resume", time brings "time" and "otim".
  // With colors=0 the GUI sends no "white" or "black", for which there are no rows.
  out_printf("feature setboard=1 time=1 sigint=0 colors=0 highlight=1 analyze=1 ping=1 memory=1 "
             "pause=1 nps=1 myname=\"Brimvale %s\" myversion=\"%s %s\"\n",
             ENGINE_VERSION, BUILD_STAMP, ARCHITECTURE_TAG);
  // strcat checks no bounds, so the joined list has to fit here: the five names and four commas
  // take 45 characters and the closing null.
  char names[256] = "";
  for (const char* const* name = ADVERTISED_VARIANTS; *name; ++name) {
    // Comparing with the array's start puts a comma before every name but the first.
    if (name != ADVERTISED_VARIANTS) std::strcat(names, ",");
    std::strcat(names, *name);
  }
  out_printf("feature variants=\"%s\"\n", names);
  out_printf("feature exclude=1\n");
  // The options XBoard offers in its engine settings.
  for (const char* name : {"MultiPV", "Strength"}) {
    char option[OPTION_FEATURE_SIZE];
    // The result of find_option is used without a test, so a name in this list has to exist in the
    // option table.
    out_printf("%s", xboard_option_feature(*find_option(name), option));
  }
  // This ends the GUI's wait for features, so it has to stay the last line; a new feature goes
  // above it.
  out_printf("feature done=1\n");
  return true;
}

bool command_variants(const char*) {
  for (const char* const* name = ADVERTISED_VARIANTS; *name; ++name) plain_printf("%s\n", *name);
  return true;
}

bool command_prompt_on(const char*) {
  prompt_enabled = true;
  return true;
}

bool command_prompt_off(const char*) {
  prompt_enabled = false;
  return true;
}

bool command_ping(const char* line) {
  // 5 is the length of "ping" and one blank. What follows is sent back as text, not read as a
  // number, so the GUI gets exactly what it sent.
  out_printf("pong %s\n", argument_after(line, 5));
  return true;
}

// Analysis left for want of a position ends here when no position came.
bool command_exit(const char*) {
  if (current_game) current_game->analysing = 0;
  return true;
}

// It has the type bool only to fit the table's handler pointer. It does not come back, so the
// command loop's clean-up at end of input is not reached this way.
[[noreturn]] bool command_quit(const char*) { quit_program(); }

// Declared ahead because the table names this handler while its body walks the table.
bool command_help(const char* line);

// A command is its line's first word (two for "prompt on" and the like), matched whole; the first
// matching row wins. The numbers are the rows' places in the protocol's command table. The last three
// fields are what "help" shows: every command has its line, and the manual page and the README
// list the same commands (tests/e2e/help_documented.py compares them). "resume", "?", "exit" and
// "." act during a search, a pause or analysis, where the in-search handlers answer them; here,
// between searches, they do nothing.
const command_row_t COMMAND_TABLE[] = {
    {"result", nullptr, MATCH_WORD, command_result, THEN_CONTINUE, GROUP_PROTOCOL, "...", "the game's result: the game is left as it is, the engine stops playing (force mode)"},  // 34
    {"exclude", nullptr, MATCH_WORD, command_exclude, THEN_CONTINUE, GROUP_PROTOCOL, "MOVE", "leave the move (all: every move) out of the searches in this position"},
    {"include", nullptr, MATCH_WORD, command_include, THEN_CONTINUE, GROUP_PROTOCOL, "MOVE", "search the move (all: every move) again"},
    {"xboard", nullptr, MATCH_LINE, command_xboard, THEN_CONTINUE, GROUP_PROTOCOL, "", "switch the console prompt off; answers an empty line"},  // 1
    {"protover", nullptr, MATCH_WORD, command_protover, THEN_CONTINUE, GROUP_PROTOCOL, "N", "answers the feature lines"},  // 2
    {"accepted", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "FEATURE", "the GUI takes up a feature: ignored"},  // 3
    {"rejected", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "FEATURE", "the GUI turns a feature down: ignored"},  // 4
    {"option", nullptr, MATCH_WORD, command_option, THEN_CONTINUE, GROUP_PROTOCOL, "NAME=VALUE", "set an engine option, e.g. Strength=1600 (the manual page lists them)"},  // 5
    {"variants", nullptr, MATCH_WORD, command_variants, THEN_CONTINUE, GROUP_CONSOLE, "", "list the variants the engine plays"},  // 6
    {"variant", nullptr, MATCH_WORD, command_variant, THEN_CONTINUE, GROUP_GAME, "NAME", "new game of normal, berolina, spartan, seirawan or fischerandom"},  // 7
    {"new", nullptr, MATCH_LINE, command_new, THEN_CONTINUE, GROUP_GAME, "", "new game of the chosen variant (chess by default; fischerandom draws its start position); the engine plays Black"},  // 8
    {"chess960", nullptr, MATCH_WORD, command_chess960, THEN_CONTINUE, GROUP_GAME, "N", "new game of fischerandom from start position N (0-959; 518 is the orthodox array); the engine plays Black"},
    {"memory", nullptr, MATCH_WORD, command_memory, THEN_CONTINUE, GROUP_PROTOCOL, "MB", "size of the transposition table in megabytes"},  // 9
    {"analyze", "analyse", MATCH_WORD, command_analyze, THEN_CONTINUE, GROUP_PROTOCOL, "", "analyse the position until exit, showing the thinking"},  // 10
    {"force", nullptr, MATCH_WORD, command_force, THEN_CONTINUE, GROUP_PROTOCOL, "", "the engine stops playing; moves are only entered"},  // 11
    {"undo", nullptr, MATCH_WORD, command_undo, THEN_CONTINUE, GROUP_GAME, "", "take back one move"},  // 12
    {"remove", nullptr, MATCH_WORD, command_remove, THEN_CONTINUE, GROUP_GAME, "", "take back two moves"},  // 13
    {"setboard", nullptr, MATCH_WORD, command_setboard, THEN_CONTINUE, GROUP_GAME, "FEN", "set up a position (creates a chess game when there is none)"},  // 14
    {"eval", nullptr, MATCH_WORD, command_eval, THEN_CONTINUE, GROUP_CONSOLE, "", "the static evaluation for the side to move"},  // 15
    {"readfen", "readepd", MATCH_WORD, command_readfen, THEN_CONTINUE, GROUP_GAME, "FILE", "set up the position in the first line of a file"},  // 16
    {"sd", nullptr, MATCH_WORD, command_sd, THEN_CONTINUE, GROUP_PROTOCOL, "DEPTH", "search at most this many plies deep"},  // 17
    {"go", nullptr, MATCH_WORD, command_go, THEN_CONTINUE, GROUP_PROTOCOL, "", "the engine plays the side to move and starts thinking"},  // 18
    {"st", nullptr, MATCH_WORD, command_st, THEN_CONTINUE, GROUP_PROTOCOL, "SECONDS", "fixed time per move"},  // 19
    {"computer", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "the opponent is an engine: ignored"},  // 20
    {"draw", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "the opponent offers a draw: ignored"},
    {"name", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "X", "the opponent's name: ignored"},
    {"rating", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "R1 R2", "the players' ratings: ignored"},
    {"ics", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "HOST", "the chess server played on: ignored"},
    {"cores", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "N", "the processor cores the engine may use: ignored (it uses one)"},
    {"egtpath", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "TYPE PATH", "where end-game tables are: ignored"},
    {"hover", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "SQUARE", "XBoard's pointer is over that square: ignored"},
    {"bk", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "the GUI asks for book moves: ignored (the engine has no book)"},
    {"prompt on", nullptr, MATCH_WORD, command_prompt_on, THEN_CONTINUE, GROUP_CONSOLE, "", "show the console prompt #[status]>"},  // 21
    {"prompt off", nullptr, MATCH_WORD, command_prompt_off, THEN_CONTINUE, GROUP_CONSOLE, "", "hide the console prompt"},  // 22
    {"lift", nullptr, MATCH_WORD, command_lift, THEN_CONTINUE, GROUP_CONSOLE, "SQUARE", "answers highlight ... with the targets of the piece on that square"},  // 23
    {"put", nullptr, MATCH_WORD, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "SQUARE", "XBoard put a piece down on that square: ignored"},  // 24
    {"random", nullptr, MATCH_WORD, command_random, THEN_CONTINUE, GROUP_PROTOCOL, "", "seed the random generator with the time of day (it draws fischerandom start positions too)"},  // 25
    {"easy", "ponder off", MATCH_WORD, command_easy, THEN_CONTINUE, GROUP_PROTOCOL, "", "do not think on the opponent's time"},  // 26
    {"hard", "ponder on", MATCH_WORD, command_hard, THEN_CONTINUE, GROUP_PROTOCOL, "", "think on the opponent's time"},  // 27
    {"nopost", nullptr, MATCH_WORD, command_nopost, THEN_CONTINUE, GROUP_PROTOCOL, "", "thinking output off"},  // 28
    {"post", nullptr, MATCH_WORD, command_post, THEN_CONTINUE, GROUP_PROTOCOL, "", "thinking output on"},  // 29
    {"?", nullptr, MATCH_FIRST_CHARACTER, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "while the engine thinks on its move: move now"},  // 30
    {"pause", nullptr, MATCH_LINE, command_pause, THEN_CONTINUE, GROUP_PROTOCOL, "", "stop thinking, pondering or analysing, and the clock, until resume"},
    {"resume", nullptr, MATCH_LINE, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "go on where pause stopped"},
    {"exit", nullptr, MATCH_LINE, command_exit, THEN_CONTINUE, GROUP_PROTOCOL, "", "leave analysis; the engine stays in force mode"},
    {".", nullptr, MATCH_LINE, ignore_line, THEN_CONTINUE, GROUP_PROTOCOL, "", "in analysis: answers stat01: TIME NODES DEPTH MOVES_LEFT MOVES_TOTAL MOVE"},
    {"hint", nullptr, MATCH_WORD, command_hint, THEN_CONTINUE, GROUP_PROTOCOL, "", "answers Hint: with the reply the engine expects"},  // 31
    {"otim", nullptr, MATCH_WORD, command_otim, THEN_CONTINUE, GROUP_PROTOCOL, "CENTISECONDS", "the time left on the opponent's clock: ignored"},  // 32
    {"ping", nullptr, MATCH_WORD, command_ping, THEN_CONTINUE, GROUP_PROTOCOL, "N", "answers pong N"},  // 33
    {"time", nullptr, MATCH_WORD, command_time, THEN_CONTINUE, GROUP_PROTOCOL, "CENTISECONDS", "the time left on the engine's clock"},  // 35
    {"nps", nullptr, MATCH_WORD, command_nps, THEN_CONTINUE, GROUP_PROTOCOL, "N", "count time in nodes: N nodes a second"},  // 36
    {"maxnodes", nullptr, MATCH_WORD, command_maxnodes, THEN_CONTINUE, GROUP_PROTOCOL, "N", "search at most N nodes a move"},  // 37
    {"level", nullptr, MATCH_WORD, command_level, THEN_CONTINUE, GROUP_PROTOCOL, "MOVES MIN INC", "clock control: moves per session (0: all), minutes or MIN:SEC, increment in seconds"},  // 38
    {"quit", nullptr, MATCH_LINE, command_quit, THEN_TO_TOP, GROUP_PROTOCOL, "", "end the program"},  // 39
    {"board", nullptr, MATCH_LINE, command_board, THEN_CONTINUE, GROUP_CONSOLE, "", "the position as bitboard pictures"},  // 40
    {"moves", nullptr, MATCH_LINE, command_moves, THEN_CONTINUE, GROUP_CONSOLE, "", "the number of legal moves and the moves themselves"},  // 41
    {"show", nullptr, MATCH_LINE, command_show, THEN_CONTINUE, GROUP_CONSOLE, "", "a diagram of the position, then each of its FEN fields and the FEN"},
    {"fen", nullptr, MATCH_LINE, command_fen, THEN_CONTINUE, GROUP_CONSOLE, "", "the position as one FEN line"},
    {"perft", nullptr, MATCH_WORD, command_perft, THEN_CONTINUE, GROUP_CONSOLE, "N", "count the leaves of the legal move tree of depth N"},
    {"divide", nullptr, MATCH_WORD, command_divide, THEN_CONTINUE, GROUP_CONSOLE, "N", "the same split by first move: one line per legal move, then the total"},
    {"bench", nullptr, MATCH_LINE, command_bench, THEN_CONTINUE, GROUP_CONSOLE, "", "search the fixed bench positions; the total node count is the signature"},
    {"help", nullptr, MATCH_LINE, command_help, THEN_CONTINUE, GROUP_CONSOLE, "", "this list"},
    {nullptr, nullptr, MATCH_ANY, command_move_or_illegal, THEN_CONTINUE, GROUP_GAME, "", nullptr},  // 42
};

// Indexed by the group's own number, so the titles have to stand in the order of the group
// constants.
constexpr const char* GROUP_TITLES[] = {"Protocol commands (XBoard/WinBoard):", "Game commands:",
                                        "Console commands:"};
// The widest entry fills this exactly: "readfen FILE, readepd FILE" has 26 characters. A longer
// one would not be cut but would push its effect to the right.
constexpr int HELP_WORD_COLUMNS = 26;

// One line of "help": the word (without the blank some words end in to stay apart from longer
// ones) and its alternative, each with the arguments, in one column; at least two blanks; then
// the effect.
void print_help_row(const command_row_t& row) {
  char words[80];
  const char* arguments = row.arguments ? row.arguments : "";
  const char* blank = *arguments ? " " : "";
  int word_length = int(std::strlen(row.word));
  // The length test keeps a word that is a single character whole.
  if (word_length > 1 && row.word[word_length - 1] == ' ') word_length--;
  int length = std::snprintf(words, sizeof words, "%.*s%s%s", word_length, row.word, blank, arguments);
  // snprintf returns the length it wanted, so the alternative is added only when the first part
  // fitted; otherwise the remaining size would wrap to a huge number.
  if (row.alternative && length > 0 && size_t(length) < sizeof words)
    std::snprintf(words + length, sizeof words - length, ", %s%s%s", row.alternative, blank, arguments);
  plain_printf("  %-*s  %s\n", HELP_WORD_COLUMNS, words, row.help);
}

// Walks the whole table once for each group, so rows keep their table order within a group. The
// walk ends at the MATCH_ANY row, whose null word print_help_row could not measure.
bool command_help(const char*) {
  for (int group = GROUP_PROTOCOL; group <= GROUP_CONSOLE; group++) {
    plain_printf("%s\n", GROUP_TITLES[group]);
    for (const command_row_t* row = COMMAND_TABLE; row->match != MATCH_ANY; ++row)
      if (row->help && row->group == group) print_help_row(*row);
  }
  plain_printf("A command is the line's first word. Any other line written like a move is one: "
               "coordinates with a promotion or gating letter (e2e4, e7e8q, g1f3h), O-O or O-O-O, "
               "SAN (Nf3); the rest is answered Error (unknown command).\n");
  return true;
}

bool word_matches(const char* word, match_kind_t match, const char* line) {
  size_t length = std::strlen(word);
  switch (match) {
    // Any text after the word makes this fail: "new game" is not "new" and runs on to the last
    // row.
    case MATCH_LINE: return std::strcmp(line, word) == 0;
    case MATCH_WORD:
      // Equal first characters prove the line is at least `length` long, so line[length] can be
      // read: at worst it is the closing null. The test after the word keeps short commands apart
      // from longer ones: "st 5" matches "st", while "stx" does not.
      return std::strncmp(line, word, length) == 0 && (line[length] == '\0' || is_blank(line[length]));
    // One character decides, whatever follows it. An empty line has the null there and does not
    // match.
    case MATCH_FIRST_CHARACTER: return line[0] == word[0];
    case MATCH_ANY: return true;
  }
  return false;
}

// MATCH_ANY is settled first because that row has no word, and word_matches would take the length
// of a null pointer. The alternative is held to the same kind of match as the word, so "ponder
// off" and "easy" reach one handler.
bool row_matches(const command_row_t& row, const char* line) {
  if (row.match == MATCH_ANY) return true;
  return word_matches(row.word, row.match, line) ||
         (row.alternative && word_matches(row.alternative, row.match, line));
}

}  // namespace

// strnlen stops at the line's end, so the result never points past the closing null. With offset
// 5, "ping 7" gives "7"; plain "ping" has only 4 characters and gives an empty string.
const char* argument_after(const char* line, size_t offset) { return line + strnlen(line, offset); }

// Steps over the first word, then over the blanks behind it: "sd  8" gives "8", and "sd" alone
// gives an empty string, not null. The result points into the line, so it lasts only as long as
// the line's buffer keeps its text. For a two-word command such as "ponder off" the second word
// counts as the argument.
const char* command_arguments(const char* line) {
  const char* p = line + std::strcspn(line, " \t");
  return p + std::strspn(p, " \t");
}

// Turns the outcome of reading a number into an answer and a verdict. A bad number is refused with
// an error that repeats the line; a capped one is still usable, but the user is told which value
// was taken instead.
bool usable_number(const char* line, const number_read_t& number) {
  if (number.status == NUMBER_BAD) {
    out_printf("Error (bad argument): %s\n", line);
    return false;
  }
  // The cast makes the argument match %lld where int64_t is plain long.
  if (number.status == NUMBER_CAPPED) out_printf("telluser %s: capped at %lld\n", line, (long long)number.value);
  return true;
}

// Writes *value only on success. After false the error has already been sent, so the caller has
// only to return.
bool number_argument(const char* line, int64_t minimum, int64_t maximum, int64_t* value) {
  number_read_t number = read_only_number(command_arguments(line), minimum, maximum);
  if (!usable_number(line, number)) return false;
  *value = number.value;
  return true;
}

// No count comes with the table: a caller walking it has to stop at the MATCH_ANY row.
const command_row_t* command_table() { return COMMAND_TABLE; }

// The result is never null, and the command loop uses it without a test. The search has no end
// check of its own: it relies on the last row matching everything, so that row has to stay, and
// stay last. "e2e4" and an empty line both pass all the named rows and end there. Where two rows
// could match one line, the upper one gets it, so the order of rows matters.
const command_row_t* find_command(const char* line) {
  const command_row_t* row = COMMAND_TABLE;
  while (!row_matches(*row, line)) ++row;
  return row;
}
