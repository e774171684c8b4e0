# Writes the builder of one compiled layout: cmake -DUI= -DNAME= -DBUILDER= -DOUTPUT= -P MakeLayoutForm.cmake
# The form's class is the layout's first <class> element (uic names its class Ui_<class>).
file(READ ${UI} content)
string(REGEX MATCH "<class>[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n]*</class>" found "${content}")
if(NOT found)
  message(FATAL_ERROR "${UI}: no <class> element")
endif()
set(form ${CMAKE_MATCH_1})
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"// Generated from ${NAME}.ui: do not edit.
#include \"platform/LayoutLoader.h\"
// A variant (\"_iPad\") shares its form class's name with the base layout: give each layout's
// class a name of its own, or the linker would keep one setupUi for both.
#define Ui_${form} MidlineForm_${NAME}
#include \"ui_${NAME}.h\"
#undef Ui_${form}

QWidget* ${BUILDER}(QWidget* parent)
{
    return LayoutLoader::buildForm<MidlineForm_${NAME}>(parent);
}
")
