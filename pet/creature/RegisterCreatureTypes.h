#pragma once

// Registers the creature display's component types (views, their animator companions, the hearts
// panel, the sickness icon and the manager) for templates and scenes.
void RegisterCreatureTypes();
