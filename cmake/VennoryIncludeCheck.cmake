# cmake -DVENNORY_SOURCE_DIR=... -DVENNORY_FOLDER=batch -DVENNORY_STAMP=... -P VennoryIncludeCheck.cmake
#
# Fails when a file of src/<VENNORY_FOLDER> includes a header of a folder that the layer table
# (cmake/VennoryLayers.cmake) does not let it include, and names the file, the include and
# the arrow it breaks. Quoted includes are resolved as the compiler does: beside the including
# file first, then from src/. Angle includes are the system's and Qt's, not ours.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/VennoryLayers.cmake)
vennory_read_layers()

set(src ${VENNORY_SOURCE_DIR}/src)
file(GLOB files ${src}/${VENNORY_FOLDER}/*.cpp ${src}/${VENNORY_FOLDER}/*.h)
list(SORT files)
set(broken 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${VENNORY_SOURCE_DIR} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(EXISTS ${src}/${VENNORY_FOLDER}/${included})
      set(path ${src}/${VENNORY_FOLDER}/${included})
    elseif(EXISTS ${src}/${included})
      set(path ${src}/${included})
    else()
      # Generated files (moc's) and headers that do not exist, which the compiler reports.
      continue()
    endif()
    cmake_path(NORMAL_PATH path)
    file(RELATIVE_PATH relative ${src} ${path})
    get_filename_component(folder ${relative} DIRECTORY)
    if(relative MATCHES "^\\.\\./")
      message(NOTICE "${shown} includes ${included}: src/ may include only its own headers (CONTRIBUTING.md, Layers)")
      math(EXPR broken "${broken} + 1")
      continue()
    endif()
    vennory_layer_allows("${VENNORY_FOLDER}" "${folder}" allowed)
    if(NOT allowed)
      message(NOTICE "${shown} includes ${included}: ${VENNORY_FOLDER} may not include ${folder} (CONTRIBUTING.md, Layers)")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "src/${VENNORY_FOLDER}: ${broken} include(s) against the layers of CONTRIBUTING.md; "
                      "move the code down a layer, or change the table in CONTRIBUTING.md and "
                      "cmake/VennoryLayers.cmake together")
endif()
get_filename_component(stamp_folder ${VENNORY_STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_folder})
file(TOUCH ${VENNORY_STAMP})
