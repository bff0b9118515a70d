# What keeps the first ./test of a fresh clone short: most of its time is the sanitizer build,
# and most of that was the compiler reading Qt's and GoogleTest's headers again for every
# file, and the default linker writing some forty large test programs.
#
# VENNORY_PCH: the headers every file of a kind of target reads are precompiled once per kind
# (Qt Core; Qt Gui; Qt Widgets; the tests' GoogleTest) and shared by every target
# of that kind (REUSE_FROM), so a project of ~400 files parses them four times.
# VENNORY_LINKER: lld links the sanitizer's test programs in a fraction of ld's time, which is
# most of a rebuild after one file changes: a file low in the layers is linked into every test.
# VENNORY_UNITY: each target's files are compiled in batches of VENNORY_UNITY_BATCH, one
# compiler run each, so that headers are read and their templates instantiated once per batch
# rather than once per file: a cold build does a third of the work. Names private to a file
# (anonymous namespaces, statics) must then differ between the files of one target.
option(VENNORY_PCH "Precompile Qt's and GoogleTest's headers, once per kind of target" ON)
option(VENNORY_UNITY "Compile each target's files in batches" ON)
set(VENNORY_UNITY_BATCH 16 CACHE STRING "Files per batch when VENNORY_UNITY is on")
set(VENNORY_LINKER "" CACHE STRING "The linker to use (for example lld); empty: the compiler's own")

if(VENNORY_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VENNORY_UNITY_BATCH})
  # GCC takes a batch's files for headers and warns of every test fixture in an anonymous
  # namespace; the warning means nothing for a file compiled once.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()
if(VENNORY_LINKER)
  find_program(VENNORY_LINKER_PROGRAM NAMES ld.${VENNORY_LINKER} REQUIRED)
  add_link_options(-fuse-ld=${VENNORY_LINKER})
endif()

set(VENNORY_PCH_CORE <algorithm> <functional> <map> <memory> <optional> <string> <utility> <vector>
                     <QtCore/QByteArray> <QtCore/QFile> <QtCore/QList> <QtCore/QObject> <QtCore/QString>
                     <QtCore/QStringList>)
set(VENNORY_PCH_GUI ${VENNORY_PCH_CORE} <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QPainter>)
set(VENNORY_PCH_WIDGETS ${VENNORY_PCH_GUI} <QtWidgets/QWidget>)
# Not Qt Test: it defines QT_TESTCASE_BUILDDIR as each test's own build folder, and GCC
# refuses a precompiled header made with a macro defined otherwise than in the file using it
# (one made without the macro, from headers that never read it, is fine).
set(VENNORY_PCH_TEST ${VENNORY_PCH_WIDGETS} <gmock/gmock.h> <gtest/gtest.h>)

# One small target per kind compiles its headers; a target reuses the kind of the Qt modules
# it links, so that it sees no header its own links would not give it.
function(_vennory_pch_host kind)
  set(source ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The files of the ${kind} kind precompile their headers here.\n")
  endif()
  add_library(vennory_pch_${kind} OBJECT ${source})
  set_target_properties(vennory_pch_${kind} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(vennory_pch_${kind} PRIVATE ${ARGN})
  string(TOUPPER ${kind} upper)
  target_precompile_headers(vennory_pch_${kind} PRIVATE ${VENNORY_PCH_${upper}})
endfunction()

# The link closure's names, imported targets included: what decides a target's kind.
function(_vennory_link_closure target out)
  set(queue ${target})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(type ${current} TYPE)
    get_target_property(imported ${current} IMPORTED)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(values ${current} ${property})
      foreach(name IN LISTS values)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" name "${name}")
        if(TARGET ${name})
          get_target_property(aliased ${name} ALIASED_TARGET)
          if(aliased)
            set(name ${aliased})
          endif()
          if(NOT name IN_LIST seen)
            list(APPEND seen ${name})
            list(APPEND queue ${name})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_vennory_targets_in directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _vennory_targets_in(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists: the C++ targets of the given folders reuse the headers of
# their kind.
function(vennory_precompile_headers)
  if(NOT VENNORY_PCH)
    return()
  endif()
  _vennory_pch_host(core Qt6::Core)
  _vennory_pch_host(gui Qt6::Gui)
  _vennory_pch_host(widgets Qt6::Widgets)
  _vennory_pch_host(test Qt6::Widgets GTest::gtest GTest::gmock)
  foreach(module Widgets Gui Core Test)
    _vennory_real_target(Qt6::${module} qt${module})
  endforeach()
  _vennory_real_target(GTest::gtest gtest)
  _vennory_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR target MATCHES "^vennory_pch_")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    if(NOT folder IN_LIST ARGN)
      continue()
    endif()
    _vennory_link_closure(${target} closure)
    if(qtTest IN_LIST closure AND gtest IN_LIST closure AND qtWidgets IN_LIST closure)
      set(kind test)
    elseif(qtTest IN_LIST closure)
      # Qt Test without GoogleTest or Widgets: no kind of ours has its definitions.
      continue()
    elseif(qtWidgets IN_LIST closure)
      set(kind widgets)
    elseif(qtGui IN_LIST closure)
      set(kind gui)
    elseif(qtCore IN_LIST closure)
      set(kind core)
    else()
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM vennory_pch_${kind})
  endforeach()
endfunction()

# AUTOMOC gives every target a moc step and a mocs_compilation.cpp, which, empty or not, reads
# the precompiled headers: about two seconds of a cold build for each of ~80 targets, when
# only a handful of libraries declare a QObject. Called once every target exists; a target
# keeps moc (and rcc) only when one of its files needs it.
function(vennory_moc_where_needed)
  _vennory_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(needsMoc OFF)
    set(needsRcc OFF)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      if(source MATCHES "\\.qrc$")
        set(needsRcc ON)
        continue()
      endif()
      # moc also reads the header beside a source file, listed or not.
      set(candidates ${source})
      if(source MATCHES "\\.cpp$")
        string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
        list(APPEND candidates ${header})
      endif()
      foreach(candidate IN LISTS candidates)
        if(NOT needsMoc AND EXISTS ${candidate})
          file(STRINGS ${candidate} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include \"[^\"]*\\.moc\"" LIMIT_COUNT 1)
          if(hits)
            set(needsMoc ON)
          endif()
        endif()
      endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC ${needsMoc} AUTORCC ${needsRcc})
  endforeach()
endfunction()
