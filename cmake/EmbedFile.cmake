# cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DNAME=<identifier> -DHEADER=<include> -P EmbedFile.cmake
#
# Writes a C++ source that holds the bytes of INPUT as `std::string_view NAME()`, declared in
# HEADER, so that a program carries a file made at build time (the window's icon) without
# looking for it at run time.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Made at build time from ${INPUT}.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace tambri {\n\n"
  "namespace {\nconstexpr char kBytes[] = {${bytes}};\n}  // namespace\n\n"
  "std::string_view ${NAME}() { return {kBytes, sizeof kBytes}; }\n\n"
  "}  // namespace tambri\n")
