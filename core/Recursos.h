#pragma once
// Makes the embedded resources (":/...") reachable. Safe to call many times;
// every reader of an embedded table calls it first.
void IniciarRecursos();
