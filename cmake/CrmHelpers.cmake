# One static library per source folder (or several folders); sources are picked up by glob so
# adding a file to a folder needs no build edit.
#   crm_add_library(name DIRS dir... [PCH target] LINKS lib...)
# PCH defaults to crm_pch (Qt Core, Gui and Widgets); the widget-free core uses crm_pch_core,
# so a widget header there does not even compile.
function(crm_add_library name)
  cmake_parse_arguments(ARG "" "PCH" "DIRS;LINKS" ${ARGN})
  set(_src)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE _dir_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND _src ${_dir_src})
  endforeach()
  # Lets a developer leave out a folder that is mid-way in a private build tree.
  if(CRM_EXCLUDE_REGEX)
    list(FILTER _src EXCLUDE REGEX "${CRM_EXCLUDE_REGEX}")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(NOT ARG_PCH)
    set(ARG_PCH crm_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
endfunction()

# Each tests/<dir>/tst_*.cpp becomes one QtTest executable and one CTest case.
function(crm_add_tests dir)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    set(_target ${dir}_${_name})
    add_executable(${_target} ${_t})
    target_link_libraries(${_target} PRIVATE crm_testsupport ${ARGN} Qt6::Test)
    target_precompile_headers(${_target} REUSE_FROM crm_pch)
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;CRM_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      TIMEOUT 120)
    # Suites that open a database run again on PostgreSQL (scripts/run-tests.sh).
    file(READ ${_t} _body)
    if(_body MATCHES "TempProgramFolder|openAlias|openDatabase|Fixture")
      set_tests_properties(${_target} PROPERTIES LABELS data)
    endif()
  endforeach()
endfunction()
