#pragma once

// Registers the services' component types by name (for templates and scenes).
void RegisterServiceTypes();
