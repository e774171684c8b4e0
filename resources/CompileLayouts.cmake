# midline_compile_layouts(<target> <function> <.ui files...>)
# Compiles each Designer layout with uic into <target> and generates `void <function>()` (header
# <function>.h on the target's include path) that registers every layout with LayoutLoader under
# its file name, so a screen is made from compiled code and a broken layout fails the build.
set(MIDLINE_LAYOUT_FORM_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MakeLayoutForm.cmake)

function(midline_compile_layouts target function)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts)
  file(MAKE_DIRECTORY ${out})
  set(sources)
  set(declarations "")
  set(registrations "")
  foreach(ui ${ARGN})
    get_filename_component(ui ${ui} ABSOLUTE)
    get_filename_component(name ${ui} NAME_WE)
    string(MAKE_C_IDENTIFIER "midline_form_${name}" builder)
    add_custom_command(
      OUTPUT ${out}/ui_${name}.h
      COMMAND Qt6::uic --no-autoconnection -o ${out}/ui_${name}.h ${ui}
      DEPENDS ${ui} Qt6::uic
      COMMENT "Compiling layout ${name}"
      VERBATIM)
    add_custom_command(
      OUTPUT ${out}/form_${name}.cpp
      COMMAND ${CMAKE_COMMAND} -DUI=${ui} -DNAME=${name} -DBUILDER=${builder} -DOUTPUT=${out}/form_${name}.cpp
              -P ${MIDLINE_LAYOUT_FORM_SCRIPT}
      DEPENDS ${ui} ${MIDLINE_LAYOUT_FORM_SCRIPT}
      VERBATIM)
    set_source_files_properties(${out}/form_${name}.cpp PROPERTIES OBJECT_DEPENDS ${out}/ui_${name}.h)
    list(APPEND sources ${out}/ui_${name}.h ${out}/form_${name}.cpp)
    string(APPEND declarations "QWidget* ${builder}(QWidget* parent);\n")
    string(APPEND registrations "    LayoutLoader::registerForm(QStringLiteral(\"${name}\"), &${builder});\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out}/${function}.h CONTENT "#pragma once\n// Generated: registers the compiled layouts.\nvoid ${function}();\n")
  file(CONFIGURE OUTPUT ${out}/${function}.cpp CONTENT
"// Generated from the layout files: do not edit.
#include \"${function}.h\"
#include \"platform/LayoutLoader.h\"

class QWidget;
${declarations}
void ${function}()
{
${registrations}}
" @ONLY)
  target_sources(${target} PRIVATE ${sources} ${out}/${function}.h ${out}/${function}.cpp)
  target_include_directories(${target} PUBLIC ${out})
  set_source_files_properties(${sources} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
endfunction()
