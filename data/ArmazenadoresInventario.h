#pragma once
// Registers the storage classes of the inventory kinds (catalogues, stations,
// work plans, equipment catalogues, observers, descriptive sheets and their
// sub-rows) in the storage factory. Called by the factory before its first
// lookup; calling it again changes nothing. Kept as a function, not as static
// initialisers, so that the linker keeps every class of the static library.
void RegistrarArmazenadoresInventario();
