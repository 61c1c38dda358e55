#pragma once

class TForm1;
class WorkPrinter;

/// "Skriv ut…" and "Spara som PDF…" in "Arkiv", handed what the window shows (printing.cpp).
WorkPrinter *wirePrinting(TForm1 &window);
