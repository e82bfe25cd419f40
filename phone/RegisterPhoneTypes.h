#pragma once

// Registers the phone's component types by their saved names.
void RegisterPhoneTypes();
