# Turns puzzles.txt into a C++ source file; any malformed line stops the build with its line number.
# Usage: cmake -DINPUT=puzzles.txt -DOUTPUT=puzzle_data.cpp -P embed_puzzles.cmake
file(READ "${INPUT}" content)
string(REPLACE "\r" "" content "${content}")
# A semicolon would split a CMake list; it is malformed in a data line anyway and harmless in a comment.
string(REPLACE ";" "," content "${content}")
string(REPLACE "\n" ";" lines "${content}")
set(body "")
set(line_no 0)
set(count 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+) ([0-9]+)$")
    message(FATAL_ERROR "${INPUT}:${line_no}: expected '<81 digits of givens> <81 digits of the answer>'")
  endif()
  set(givens "${CMAKE_MATCH_1}")
  set(answer "${CMAKE_MATCH_2}")
  string(LENGTH "${givens}" gl)
  string(LENGTH "${answer}" al)
  if(NOT gl EQUAL 81 OR NOT al EQUAL 81)
    message(FATAL_ERROR "${INPUT}:${line_no}: givens and answer must have 81 digits each (have ${gl} and ${al})")
  endif()
  if(answer MATCHES "0")
    message(FATAL_ERROR "${INPUT}:${line_no}: the answer may hold only the digits 1 to 9")
  endif()
  string(REGEX REPLACE "([0-9])" "\\1," g "${givens}")
  string(REGEX REPLACE "([0-9])" "\\1," a "${answer}")
  string(APPEND body "    {{{${g}}}, {{${a}}}},  // problem ${count} + 1, line ${line_no}\n")
  math(EXPR count "${count} + 1")
endforeach()
if(NOT count EQUAL 300)
  message(FATAL_ERROR "${INPUT}: holds ${count} problems; the bank needs exactly 300")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from puzzles.txt by embed_puzzles.cmake; edit the data file, not this one.
#include \"content/puzzle_data.h\"

namespace porumea {

const std::array<PuzzleRecord, problemCount> builtInPuzzles = {{
${body}}};

}  // namespace porumea
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
