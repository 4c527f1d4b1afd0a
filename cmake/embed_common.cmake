# Shared by the content embedders: the data lines with their numbers, and writing the generated array.

# Sets <out_lines> to the data file's lines ("#" comments and blank lines kept, so the index is the line
# number minus one). A semicolon would split a CMake list, so the caller says what to do with one.
function(read_data_lines input semicolon_policy out_lines)
  file(READ "${input}" content)
  string(REPLACE "\r" "" content "${content}")
  if(content MATCHES ";")
    if(semicolon_policy STREQUAL "FORBID")
      message(FATAL_ERROR "${input}: the data may not hold ';'")
    endif()
    # Malformed in a data line anyway, harmless in a comment.
    string(REPLACE ";" "," content "${content}")
  endif()
  string(REPLACE "\n" ";" lines "${content}")
  set(${out_lines} "${lines}" PARENT_SCOPE)
endfunction()

# Writes `const std::array<<type>, <size>> <name> = {{ <body> }};` into <output>, touching the file
# only when it changes so that an unchanged data file rebuilds nothing.
function(write_embedded_array output data_file header type size name body)
  file(WRITE "${output}.tmp" "// Generated from ${data_file} at build time; edit the data file, not this one.
#include \"${header}\"

namespace porumea {

const std::array<${type}, ${size}> ${name} = {{
${body}}};

}  // namespace porumea
")
  file(COPY_FILE "${output}.tmp" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.tmp")
endfunction()
