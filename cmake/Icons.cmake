# The program's icon as PNGs, made at build time from a picture drawn in the image maker.
#
#   tambri_icon_pngs(<target> NAME <name> IMAGE <picture.IMG> OUTPUT_DIR <dir> SIZES <pixels>...
#                    [CONVERTER <tambri-img>])
#
# makes <dir>/<name>-<pixels>.png for each size, with tambri-img's to-png, and a target that
# builds them with everything else. The picture must be square and each size a whole multiple of
# its width: every pixel becomes a sharp square block, as in the image maker. The colours are the
# ones it was drawn in, palette 1 on blue (F2 and F1 in the image maker). CONVERTER is the
# tambri-img to run; by default the one this build makes. A build that cannot run its own
# (the browser's) names one a native build made.
function(tambri_icon_pngs target)
  cmake_parse_arguments(ICON "" "NAME;IMAGE;OUTPUT_DIR;CONVERTER" "SIZES" ${ARGN})
  if(ICON_CONVERTER)
    set(converter ${ICON_CONVERTER})
    set(converter_target "")
  else()
    set(converter $<TARGET_FILE:tambri-img>)
    set(converter_target tambri-img)
  endif()

  # An ".IMG" file starts with the count of its words, the width and the height, one a line.
  file(STRINGS ${ICON_IMAGE} header LIMIT_COUNT 3)
  list(GET header 1 width)
  list(GET header 2 height)
  string(STRIP "${width}" width)
  string(STRIP "${height}" height)
  if(NOT width EQUAL height)
    message(FATAL_ERROR "${ICON_IMAGE} is ${width}x${height}; an icon must be square")
  endif()

  set(outputs "")
  foreach(size IN LISTS ICON_SIZES)
    math(EXPR scale "${size} / ${width}")
    math(EXPR made "${scale} * ${width}")
    if(NOT made EQUAL size)
      message(FATAL_ERROR "an icon of ${size} pixels is not a whole multiple of ${ICON_IMAGE}'s ${width}")
    endif()
    set(png ${ICON_OUTPUT_DIR}/${ICON_NAME}-${size}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_OUTPUT_DIR}
      COMMAND ${converter} to-png ${ICON_IMAGE} ${png} --palette 1 --background 1 --scale ${scale}
      DEPENDS ${ICON_IMAGE} ${converter_target}
      COMMENT "Drawing the icon at ${size}x${size}"
      VERBATIM)
    list(APPEND outputs ${png})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
