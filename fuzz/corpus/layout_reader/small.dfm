object F: TForm
  Caption = 'a'#39'b'#228
  Tag = -5
  S = [x, y]
  L = (
    'a'
    'b')
  B = {00FF}
  object P: TPanel
    Width = 10
  end
end
