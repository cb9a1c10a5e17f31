#pragma once

// The contact formats the register is exchanged in.
enum class ExchangeFormat { VCard, Csv };
