// The dispatch of the window's events to their handlers; events of controls that handle none do nothing.
#pragma once

namespace porumea {

class Control;
class Form1;

enum class Event { Click, MouseDown };

// Runs the handler of an event of one of the window's controls, if it has one; returns whether it did.
bool dispatch(Form1& form, const Control& control, Event event);

}  // namespace porumea
