# Turns proverbs.tsv (UTF-8, text<TAB>reading<TAB>explanation) into a C++ source file of UTF-16 literals.
# Usage: cmake -DINPUT=proverbs.tsv -DOUTPUT=proverb_data.cpp -P embed_proverbs.cmake
file(READ "${INPUT}" content)
string(REPLACE "\r" "" content "${content}")
if(content MATCHES "[;\\\\\"]")
  message(FATAL_ERROR "${INPUT}: the collection may not hold ';', '\\\\' or '\"'")
endif()
string(REPLACE "\n" ";" lines "${content}")
set(body "")
set(line_no 0)
set(count 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([^\t]+)\t([^\t]+)\t([^\t]+)$")
    message(FATAL_ERROR "${INPUT}:${line_no}: expected three non-empty fields separated by tabs")
  endif()
  string(APPEND body "    {u\"${CMAKE_MATCH_1}\", u\"${CMAKE_MATCH_2}\", u\"${CMAKE_MATCH_3}\"},  // index ${count}\n")
  math(EXPR count "${count} + 1")
endforeach()
if(NOT count EQUAL 100)
  message(FATAL_ERROR "${INPUT}: holds ${count} proverbs; the collection needs exactly 100")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from proverbs.tsv by embed_proverbs.cmake; edit the data file, not this one.
#include \"content/proverb_data.h\"

namespace porumea {

const std::array<ProverbRecord, proverbCount> builtInProverbs = {{
${body}}};

}  // namespace porumea
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
