# The browser build's settings, and zlib, libpng and minizip compiled for it.

# The program's flow (a restart, a failure, the end of a session) is carried by C++ exceptions,
# which emscripten leaves uncaught unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# zlib, libpng and zlib's minizip for the browser build. Debian ships neither compiled for WebAssembly, and
# emscripten's own ports download their sources, so tools/web.sh unpacks Debian's source
# packages (apt-get source, checked against Debian's signed indexes) into TAMBRI_WEB_SOURCES
# and they are compiled here, as plain static libraries under the names find_package gives
# the native build: ZLIB::ZLIB and PNG::PNG.
set(TAMBRI_WEB_SOURCES "" CACHE PATH "Folder holding Debian's unpacked zlib-* and libpng1.6-* sources")
enable_language(C)

file(GLOB zlib_folder LIST_DIRECTORIES true "${TAMBRI_WEB_SOURCES}/zlib-*")
file(GLOB png_folder LIST_DIRECTORIES true "${TAMBRI_WEB_SOURCES}/libpng1.6-*")
list(FILTER zlib_folder INCLUDE REGEX "/zlib-[^/]*$")
list(FILTER png_folder INCLUDE REGEX "/libpng1.6-[^/]*$")
if(NOT IS_DIRECTORY "${zlib_folder}" OR NOT IS_DIRECTORY "${png_folder}")
  message(FATAL_ERROR "TAMBRI_WEB_SOURCES must hold the unpacked Debian sources zlib-* and libpng1.6-*"
                      " (tools/web.sh puts them there)")
endif()

add_library(tambri_web_zlib STATIC
  ${zlib_folder}/adler32.c ${zlib_folder}/compress.c ${zlib_folder}/crc32.c ${zlib_folder}/deflate.c
  ${zlib_folder}/infback.c ${zlib_folder}/inffast.c ${zlib_folder}/inflate.c ${zlib_folder}/inftrees.c
  ${zlib_folder}/trees.c ${zlib_folder}/uncompr.c ${zlib_folder}/zutil.c)
target_include_directories(tambri_web_zlib SYSTEM PUBLIC ${zlib_folder})
target_compile_options(tambri_web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS tambri_web_zlib)

# libpng's configuration as its own build would make it with every option at its default.
set(png_config ${CMAKE_BINARY_DIR}/web-libraries/png)
configure_file(${png_folder}/scripts/pnglibconf.h.prebuilt ${png_config}/pnglibconf.h COPYONLY)
add_library(tambri_web_png STATIC
  ${png_folder}/png.c ${png_folder}/pngerror.c ${png_folder}/pngget.c ${png_folder}/pngmem.c
  ${png_folder}/pngpread.c ${png_folder}/pngread.c ${png_folder}/pngrio.c ${png_folder}/pngrtran.c
  ${png_folder}/pngrutil.c ${png_folder}/pngset.c ${png_folder}/pngtrans.c ${png_folder}/pngwio.c
  ${png_folder}/pngwrite.c ${png_folder}/pngwtran.c ${png_folder}/pngwutil.c)
target_include_directories(tambri_web_png SYSTEM PUBLIC ${png_folder} ${png_config})
target_compile_options(tambri_web_png PRIVATE -w)
target_link_libraries(tambri_web_png PUBLIC tambri_web_zlib)
add_library(PNG::PNG ALIAS tambri_web_png)

# minizip, the zip reader and writer of zlib's own source (contrib/minizip), for the file
# panel's "Download all" and "Restore". Its files are read and written through the C library's
# stdio, which is 64-bit here under its plain names; nothing is encrypted or decrypted.
set(minizip_folder ${zlib_folder}/contrib/minizip)
add_library(tambri_web_minizip STATIC ${minizip_folder}/ioapi.c ${minizip_folder}/zip.c ${minizip_folder}/unzip.c)
target_include_directories(tambri_web_minizip SYSTEM PUBLIC ${minizip_folder})
target_compile_definitions(tambri_web_minizip PRIVATE IOAPI_NO_64 USE_FILE32API NOCRYPT NOUNCRYPT)
target_compile_options(tambri_web_minizip PRIVATE -w)
target_link_libraries(tambri_web_minizip PUBLIC tambri_web_zlib)
add_library(Minizip::Minizip ALIAS tambri_web_minizip)
