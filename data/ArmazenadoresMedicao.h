#pragma once
// Registers the storage classes of the series and measurement kinds in the
// storage factory of TDBanco (kinds 9, 11 to 25 and the joint listings 101 to
// 103). A registration made by a static value in a file of a static library is
// dropped by the linker when nothing else uses that file, so the factory's
// table is filled by this call instead; it may be called any number of times,
// from any thread.
void RegistrarArmazenadoresMedicao();
