# The layers of src/: whose headers the files of each folder may include. Every folder of
# src/ that holds sources is one static library named after it (src/table/model builds
# vennory_table_model), and every build checks the includes of each library's folder
# against this table before the library is compiled (cmake/VennoryIncludeCheck.cmake).
#
# A row `a, b ──> c, d` lets the files of a and of b include the headers of c and of d;
# `x/*` stands for every folder under x; the last row names the folders that any folder may
# use. A folder always includes its own headers. CONTRIBUTING.md shows the same rows (its
# first block under "Layers"); configuring fails when the two differ, so change both.
set(VENNORY_LAYERS [=[
app                        ──> window, cli, print/qt, gdi
window                     ──> window/widgets, window/settings, batch, home, print, pagecheck, print/widget, table/*, barcode, gdi
window/settings            ──> window/widgets, print, stock
cli                        ──> batch, home, print, pagecheck, table/model, table/file, barcode, stock
window/widgets             ──> barcode
batch                      ──> table/model, barcode, home, verify
print                      ──> table/paint, table/model, gdi, barcode, stock
print/qt, print/widget     ──> print, gdi
print/qt                   ──> print/cups
print/widget               ──> print/qt, table/model
stock                      ──> settings
table/model                ──> gdi
table/paint, table/widget  ──> table/model, gdi
table/widget               ──> table/paint
table/file                 ──> table/model
pagecheck                  ──> verify, print, gdi
home                       ──> fileio
any folder may use          text, fileio, picture, settings
]=])

set(VENNORY_LAYERS_ARROW "──>")

# The table as lines with their runs of blanks made one, for comparing with CONTRIBUTING.md.
function(_vennory_layer_lines text out)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND result "${line}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_vennory_layer_split text out)
  string(REPLACE "," ";" items "${text}")
  set(result "")
  foreach(item IN LISTS items)
    string(STRIP "${item}" item)
    if(NOT item STREQUAL "")
      list(APPEND result "${item}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Reads VENNORY_LAYERS into the caller's scope: VENNORY_LAYER_FOLDERS (every folder the table
# names), VENNORY_LAYER_COMMON (the folders any folder may use) and, per folder F,
# VENNORY_MAY_<F with / as _> (what its own rows let it include).
macro(vennory_read_layers)
  _vennory_layer_lines("${VENNORY_LAYERS}" _vennory_rows)
  set(VENNORY_LAYER_FOLDERS "")
  set(VENNORY_LAYER_COMMON "")
  foreach(_vennory_row IN LISTS _vennory_rows)
    string(FIND "${_vennory_row}" "${VENNORY_LAYERS_ARROW}" _vennory_at)
    if(_vennory_row MATCHES "^any folder may use (.*)$")
      _vennory_layer_split("${CMAKE_MATCH_1}" VENNORY_LAYER_COMMON)
      list(APPEND VENNORY_LAYER_FOLDERS ${VENNORY_LAYER_COMMON})
    elseif(_vennory_at GREATER 0)
      string(SUBSTRING "${_vennory_row}" 0 ${_vennory_at} _vennory_left)
      string(LENGTH "${VENNORY_LAYERS_ARROW}" _vennory_arrow_length)
      math(EXPR _vennory_at "${_vennory_at} + ${_vennory_arrow_length}")
      string(SUBSTRING "${_vennory_row}" ${_vennory_at} -1 _vennory_right)
      _vennory_layer_split("${_vennory_left}" _vennory_froms)
      _vennory_layer_split("${_vennory_right}" _vennory_tos)
      foreach(_vennory_from IN LISTS _vennory_froms)
        string(REPLACE "/" "_" _vennory_key "${_vennory_from}")
        list(APPEND VENNORY_MAY_${_vennory_key} ${_vennory_tos})
      endforeach()
      list(APPEND VENNORY_LAYER_FOLDERS ${_vennory_froms} ${_vennory_tos})
    else()
      message(FATAL_ERROR "cmake/VennoryLayers.cmake: a layer row without ${VENNORY_LAYERS_ARROW}: ${_vennory_row}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES VENNORY_LAYER_FOLDERS)
endmacro()

# Whether the files of folder `from` may include the headers of folder `to`.
function(vennory_layer_allows from to out)
  string(REPLACE "/" "_" key "${from}")
  set(allowed FALSE)
  if(to STREQUAL from)
    set(allowed TRUE)
  elseif(NOT from IN_LIST VENNORY_LAYER_COMMON AND to IN_LIST VENNORY_LAYER_COMMON)
    # The common folders use none of ours, so that they cannot make a circle among themselves.
    set(allowed TRUE)
  else()
    foreach(may IN LISTS VENNORY_MAY_${key})
      if(may STREQUAL to)
        set(allowed TRUE)
      elseif(may MATCHES "^(.*)/\\*$")
        string(FIND "${to}" "${CMAKE_MATCH_1}/" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Called once every library has been declared: the table must agree with CONTRIBUTING.md and
# name only folders that exist, every folder with sources must be a library named after it,
# and each such library gets its include check, run before its sources are compiled.
function(vennory_check_layers)
  set(src ${PROJECT_SOURCE_DIR}/src)
  vennory_read_layers()

  file(READ ${PROJECT_SOURCE_DIR}/CONTRIBUTING.md contributing)
  string(FIND "${contributing}" "\n## Layers" at)
  if(at LESS 0)
    message(FATAL_ERROR "CONTRIBUTING.md has no section \"## Layers\" for the layer table")
  endif()
  string(SUBSTRING "${contributing}" ${at} -1 contributing)
  if(NOT contributing MATCHES "\n```[^\n]*\n(.*)")
    message(FATAL_ERROR "CONTRIBUTING.md (Layers) has no block with the layer table")
  endif()
  set(block "${CMAKE_MATCH_1}")
  string(FIND "${block}" "\n```" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  _vennory_layer_lines("${block}" documented)
  _vennory_layer_lines("${VENNORY_LAYERS}" machine)
  if(NOT documented STREQUAL machine)
    foreach(line IN LISTS machine)
      if(NOT line IN_LIST documented)
        message(SEND_ERROR "Layer row only in cmake/VennoryLayers.cmake: ${line}")
      endif()
    endforeach()
    foreach(line IN LISTS documented)
      if(NOT line IN_LIST machine)
        message(SEND_ERROR "Layer row only in CONTRIBUTING.md: ${line}")
      endif()
    endforeach()
    message(FATAL_ERROR "The layer tables of CONTRIBUTING.md and cmake/VennoryLayers.cmake differ: make them the same")
  endif()

  foreach(folder IN LISTS VENNORY_LAYER_FOLDERS)
    string(REGEX REPLACE "/\\*$" "" folder "${folder}")
    if(NOT IS_DIRECTORY ${src}/${folder})
      message(FATAL_ERROR "cmake/VennoryLayers.cmake names src/${folder}, which does not exist")
    endif()
  endforeach()

  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${src} CONFIGURE_DEPENDS ${src}/*.cpp ${src}/*.h)
  set(folders "")
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" library "vennory_${folder}")
    if(folder STREQUAL "")
      message(FATAL_ERROR "Sources directly in src/ belong to no layer: put them in a folder")
    endif()
    if(NOT TARGET ${library})
      message(FATAL_ERROR "src/${folder} holds sources but no library ${library}: each folder is the library named after it")
    endif()
    file(GLOB checked CONFIGURE_DEPENDS ${src}/${folder}/*.cpp ${src}/${folder}/*.h)
    set(stamp ${PROJECT_BINARY_DIR}/layers/${library}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DVENNORY_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DVENNORY_FOLDER=${folder}
              -DVENNORY_STAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/VennoryIncludeCheck.cmake
      DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/VennoryLayers.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VennoryIncludeCheck.cmake
      COMMENT "Checking the includes of src/${folder} against the layers"
      VERBATIM)
    add_custom_target(${library}_layers DEPENDS ${stamp})
    add_dependencies(${library} ${library}_layers)
  endforeach()
endfunction()
