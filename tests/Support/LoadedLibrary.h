#pragma once

/// The address of an export of the built library, which is loaded at the first call and stays; null if there is none.
void* FindExport(const char* name);
