# Reads where the form (ui/Unit1.ui) places the window and each of its controls, and writes the
# places for the programs and scripts that drive the real window from outside, which cannot ask it:
# HEADER for C++ and SHELL as NAME=VALUE lines for a shell to source or a script to read.
# Usage: cmake -DFORM=Unit1.ui -DFRAME=DesignFrame.h -DHEADER=FormPlaces.h -DSHELL=places.sh
#        -P FormPlaces.cmake
# A control's place is its rectangle in the client area, its parents' offsets added; its centre,
# in whole pixels, is where a person clicks it. The form holds no layouts, only such rectangles.
# A caption (TLabel) keeps its place but widens to fit its text, which only the window knows.
# A CMake script rather than a program of the build's own, which would not run on the build
# machine where the build is for Windows.
cmake_minimum_required(VERSION 3.22)

foreach(var FORM FRAME HEADER SHELL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "FormPlaces.cmake: ${var} is not given")
    endif()
endforeach()

file(READ "${FORM}" form)
set(space "[ \t\r\n]*")
set(number "(-?[0-9]+)")
string(CONCAT geometry "<property name=\"geometry\">${space}<rect>${space}"
    "<x>${number}</x>${space}<y>${number}</y>${space}"
    "<width>${number}</width>${space}<height>${number}</height>")
# The widgets' openings and ends and their rectangles, in the order the form gives them: a
# widget's geometry comes before its children.
string(REGEX MATCHALL "<widget [^>]*>|</widget>|${geometry}" tokens "${form}")

set(stack "")
set(names "")
foreach(token IN LISTS tokens)
    if(token MATCHES "^<widget ")
        if(NOT token MATCHES "name=\"([A-Za-z_][A-Za-z0-9_]*)\"")
            message(FATAL_ERROR "${FORM}: a widget without a name: ${token}")
        endif()
        list(APPEND stack ${CMAKE_MATCH_1})
    elseif(token STREQUAL "</widget>")
        list(POP_BACK stack)
    elseif(token MATCHES "${geometry}")
        list(LENGTH stack depth)
        if(depth EQUAL 0)
            message(FATAL_ERROR "${FORM}: a geometry outside any widget")
        endif()
        list(GET stack -1 name)
        if(DEFINED place_${name})
            message(FATAL_ERROR "${FORM}: ${name} has a second geometry")
        endif()
        set(x ${CMAKE_MATCH_1})
        set(y ${CMAKE_MATCH_2})
        set(place_${name} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
        if(depth EQUAL 1)
            # The window itself: its place on the screen, frame included, and its client area.
            set(form_name ${name})
            set(offset_${name} 0 0)
        else()
            math(EXPR parent_index "${depth} - 2")
            list(GET stack ${parent_index} parent)
            if(NOT DEFINED offset_${parent})
                message(FATAL_ERROR "${FORM}: ${name}'s parent ${parent} has no geometry")
            endif()
            list(GET offset_${parent} 0 parent_x)
            list(GET offset_${parent} 1 parent_y)
            math(EXPR x "${parent_x} + ${x}")
            math(EXPR y "${parent_y} + ${y}")
            set(offset_${name} ${x} ${y})
            set(absolute_${name} ${x} ${y} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
            list(APPEND names ${name})
        endif()
    endif()
endforeach()
if(NOT DEFINED form_name OR NOT names)
    message(FATAL_ERROR "${FORM}: no window with controls")
endif()

# The outer size, which the form cannot hold.
file(READ "${FRAME}" frame)
foreach(side Width Height)
    if(NOT frame MATCHES "DesignOuter${side} = ([0-9]+);")
        message(FATAL_ERROR "${FRAME}: no DesignOuter${side}")
    endif()
    set(outer_${side} ${CMAKE_MATCH_1})
endforeach()

list(GET place_${form_name} 0 form_x)
list(GET place_${form_name} 1 form_y)
list(GET place_${form_name} 2 form_width)
list(GET place_${form_name} 3 form_height)
get_filename_component(form_file "${FORM}" NAME)

set(header "// Made by the build from ${form_file}: where the window and its controls stand.
#pragma once

#include \"DesignFrame.h\"

namespace FormPlaces {

// A control's rectangle in the window's client area, in logical pixels.
struct Place
{
    const char *name;
    int x, y, width, height;
    // Where a person clicks the control.
    constexpr int centreX() const { return x + width / 2; }
    constexpr int centreY() const { return y + height / 2; }
};

// The window's designed place on the screen, frame included, and its client area's size.
inline constexpr int FormX = ${form_x};
inline constexpr int FormY = ${form_y};
inline constexpr int FormWidth = ${form_width};
inline constexpr int FormHeight = ${form_height};

")
set(shell "# Made by the build from ${form_file}: where the window and its controls stand,
# in logical pixels. form_x, form_y: the window's designed place on the screen, frame included;
# form_width, form_height: its client area; outer_width, outer_height: its size with the frame.
# NAME_x, NAME_y, NAME_width, NAME_height: a control's rectangle in the client area;
# NAME_centre_x, NAME_centre_y: where a person clicks it.
form_x=${form_x}
form_y=${form_y}
form_width=${form_width}
form_height=${form_height}
outer_width=${outer_Width}
outer_height=${outer_Height}
")
set(all "")
foreach(name IN LISTS names)
    list(GET absolute_${name} 0 x)
    list(GET absolute_${name} 1 y)
    list(GET absolute_${name} 2 width)
    list(GET absolute_${name} 3 height)
    math(EXPR centre_x "${x} + ${width} / 2")
    math(EXPR centre_y "${y} + ${height} / 2")
    string(APPEND header
        "inline constexpr Place ${name} {\"${name}\", ${x}, ${y}, ${width}, ${height}};\n")
    string(APPEND shell "${name}_x=${x}\n${name}_y=${y}\n"
        "${name}_width=${width}\n${name}_height=${height}\n"
        "${name}_centre_x=${centre_x}\n${name}_centre_y=${centre_y}\n")
    string(APPEND all "    ${name},\n")
endforeach()
string(APPEND header "
// Every control, in the form's order.
inline constexpr Place All[] = {
${all}};

} // namespace FormPlaces
")

# Written only when they change, so that what includes them is not built again for nothing.
file(CONFIGURE OUTPUT "${HEADER}" CONTENT "${header}" @ONLY)
file(CONFIGURE OUTPUT "${SHELL}" CONTENT "${shell}" @ONLY)
