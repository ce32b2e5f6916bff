unit U;
interface
procedure TForm1.Click;
begin
  x := $1F + #13#10 + 'it''s'; { c } (* d *) // e
  asm mov eax, 1 end;
end.
