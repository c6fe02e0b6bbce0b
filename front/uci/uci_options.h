// The options of the UCI dialogue: their "option" lines after "uci", and "setoption".
#pragma once
#include "front/uci/uci_arguments.h"

void send_uci_options();
void set_uci_option(const setoption_arguments_t& option);
