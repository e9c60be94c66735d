object F: TForm
  Caption = 'unterminated
