# vennory_forbid_qt_widgets(target ...)
#
# Fails the configure step when a target's link closure reaches Qt Widgets, and names the
# chain that reaches it. The closure is read from the targets' declared links
# (LINK_LIBRARIES, INTERFACE_LINK_LIBRARIES, through imported Qt targets too), so a
# library that brings Widgets along, as Qt6::PrintSupport does, is caught as well. Names
# inside generator expressions count whatever their condition: a library that is only
# sometimes linked is still linked.
#
# The check runs when the whole project has been read, so that every target exists.
function(vennory_forbid_qt_widgets)
  # A deferred call reads its arguments when it runs, in another scope: write them in now.
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
      CALL _vennory_check_forbidden_links [[${ARGN}]] [[Qt6::Widgets;Qt6::PrintSupport]])")
endfunction()

function(_vennory_real_target name out)
  get_target_property(aliased ${name} ALIASED_TARGET)
  if(aliased)
    set(${out} ${aliased} PARENT_SCOPE)
  else()
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

function(_vennory_check_forbidden_links targets forbidden)
  set(forbiddenReal "")
  foreach(name IN LISTS forbidden)
    if(TARGET ${name})
      _vennory_real_target(${name} real)
      list(APPEND forbiddenReal ${real})
    endif()
  endforeach()
  foreach(start IN LISTS targets)
    if(NOT TARGET ${start})
      message(FATAL_ERROR "vennory_forbid_qt_widgets: no target ${start}")
    endif()
    set(queue ${start})
    set(seen ${start})
    set(via_${start} "${start}")
    while(queue)
      list(POP_FRONT queue current)
      set(links "")
      get_target_property(type ${current} TYPE)
      get_target_property(imported ${current} IMPORTED)
      foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
        if(property STREQUAL "LINK_LIBRARIES" AND (imported OR type STREQUAL "INTERFACE_LIBRARY"))
          continue()
        endif()
        get_target_property(values ${current} ${property})
        if(values)
          list(APPEND links ${values})
        endif()
      endforeach()
      foreach(entry IN LISTS links)
        string(REGEX MATCHALL "[A-Za-z0-9_.+/-]+(::[A-Za-z0-9_.+-]+)?" names "${entry}")
        foreach(name IN LISTS names)
          if(name MATCHES "Qt6?(Widgets|PrintSupport)" AND NOT TARGET ${name})
            # A library linked by its file name.
            message(FATAL_ERROR "${start} must not link Qt Widgets, but links ${via_${current}} -> ${name}")
          endif()
          if(NOT TARGET ${name})
            continue()
          endif()
          _vennory_real_target(${name} real)
          if(real IN_LIST forbiddenReal)
            message(FATAL_ERROR "${start} must not link Qt Widgets, but links ${via_${current}} -> ${name}")
          endif()
          if(NOT real IN_LIST seen)
            list(APPEND seen ${real})
            list(APPEND queue ${real})
            set(via_${real} "${via_${current}} -> ${name}")
          endif()
        endforeach()
      endforeach()
    endwhile()
  endforeach()
endfunction()
