#pragma once
// What the reader of old .xls workbooks (tarvo-leitor-xls, a process of its
// own around FreeXL) writes to its standard output, and TLeitorXls reads:
// FreeXL's values as it gives them, in the machine's byte order (both ends
// are one program on one machine), in this order.
//
//   uint32  MARCA_FLUXO_XLS
//   int32   FreeXL's code of the opening: 0, or the failure (then nothing
//           follows)
//   text    the first worksheet's name; uint32 its rows; uint32 its columns;
//           uint32 the workbook's date system (1900 or 1904, as FreeXL's
//           FREEXL_BIFF_DATEMODE_1900 and _1904 say it)
//   each row that holds a cell, in order:
//     int32   its number (from 1); uint32 its cells; each cell:
//       uint16 its column (from 0); uint8 FreeXL's type of the cell; then
//       an int32 (FREEXL_CELL_INT), a double (FREEXL_CELL_DOUBLE) or a text
//       (the text types, and the dates and times, which FreeXL gives as text)
//   int32   FIM_FLUXO_XLS, or FALHA_FLUXO_XLS and an int32, FreeXL's code of
//           the failure of the cell where the reading stopped
//
// A text is a uint32 length and that many bytes of UTF-8. The process ends
// with 0 when it wrote all of it; a crash of FreeXL ends it otherwise, and
// the program refuses the file instead of crashing with it.

#include <cstdint>

inline constexpr std::uint32_t MARCA_FLUXO_XLS = 0x54584C31;  // "TXL1"
inline constexpr std::int32_t FIM_FLUXO_XLS = 0;
inline constexpr std::int32_t FALHA_FLUXO_XLS = -1;
